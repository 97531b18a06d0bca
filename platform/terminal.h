#pragma once

#include <string>

#include "platform/backend.h"

// The real terminal on standard input and output: raw mode, the alternate
// screen, xterm mouse reports. Its state is static, one per process, for
// the signal handlers that give the terminal back when the process stops
// or dies. `program_name` names the program in the size error.
Backend terminal_backend(const char* program_name = "kavlin");

// The same on other descriptors (a pseudo-terminal in tests). Takes effect
// only while the terminal is not open.
Backend terminal_backend_on(int in_fd, int out_fd, const char* program_name = "kavlin");

// Whether standard input and output are a terminal of at least 80 x 25;
// else why not.
bool terminal_usable(const char* program_name, std::string& why);
