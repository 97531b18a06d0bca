#include "base/error.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/exit.h"

namespace {
FatalHandler fatal_handler;
}

FatalHandler set_fatal_handler(FatalHandler handler) {
  FatalHandler old = fatal_handler;
  fatal_handler = handler;
  return old;
}

std::string formatted(const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, format, args);
  std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

void raise_fault(const Fault& fault) { zerror("%s", fault.message.c_str()); }

void zerror(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string message = formatted(format, args);
  va_end(args);
  // The console line comes on the way out, after a screen that showed only
  // what fits in its error box has been given back: whole, however long.
  say_at_exit("\r\n!*** ERROR ***! " + message + "\r\n\r\n");
  if (fatal_handler.show) fatal_handler.show(fatal_handler.context, message.c_str());
  program_exit(1);
}
