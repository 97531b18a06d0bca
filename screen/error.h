#pragma once

// Fatal error: shows "!*** ERROR ***! <message>" and ends the program with
// exit status 1. Until the screen is taken over it is a console line.
[[noreturn]] void zerror(const char* format, ...) __attribute__((format(printf, 1, 2)));
