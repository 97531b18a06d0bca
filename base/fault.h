#pragma once

#include <string>

// Why a file or a setting could not be used, worded as the user sees it.
// Loaders hand it back to the program, which decides what it means: the
// checker and the manager end with it, the language server tells the
// editor and goes on.
struct Fault {
  std::string message;
};

// A fault whose message is formatted as printf formats it.
Fault fault(const char* format, ...) __attribute__((format(printf, 1, 2)));
