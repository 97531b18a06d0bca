#pragma once

#include <cstdarg>
#include <string>

#include "base/fault.h"

// Fatal error: "!*** ERROR ***! <message>" and the end of the program with
// exit status 1. The message goes to the fatal handler that is installed;
// with none it is a console line on standard error.
[[noreturn]] void zerror(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The end of the program with a fault a loader handed back: as zerror
// with its message.
[[noreturn]] void raise_fault(const Fault& fault);

// The text printf would make of the arguments, however long.
std::string formatted(const char* format, va_list args);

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
