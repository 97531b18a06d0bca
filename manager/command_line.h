#pragma once

#include "manager/manager.h"

extern const char* const MANAGER_USAGE;

// Fills the options from argv. "?" alone, -h and --help print the usage
// text on standard output and end the program with status 0, --version the
// version; anything it cannot take is named on standard error, with why,
// and ends the program with 2.
void parse_manager_command_line(int argc, char** argv, ManagerOptions& options);
