#pragma once

#include "manager/manager.h"

extern const char* const MANAGER_USAGE;

// Fills the options from argv. "?" alone prints the usage text and ends the
// program with status 0; anything it cannot take prints it and ends with 2.
void parse_manager_command_line(int argc, char** argv, ManagerOptions& options);
