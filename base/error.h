#pragma once

// Fatal error: "!*** ERROR ***! <message>" and the end of the program with
// exit status 1. The message goes to the fatal handler that is installed;
// with none it is a console line on standard error.
[[noreturn]] void zerror(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Shows a fatal message and ends the program; it must not return (if it
// does, the console line follows). The screen installs one while it holds
// the display.
struct FatalHandler {
  void (*show)(void* context, const char* message) = nullptr;
  void* context = nullptr;
};

// Installs a handler (an empty one restores the console line); returns the
// one it replaces.
FatalHandler set_fatal_handler(FatalHandler handler);
