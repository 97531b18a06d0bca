#include "base/error.h"

#include <cstdarg>
#include <cstdio>

#include "platform/exit.h"

namespace {
FatalHandler fatal_handler;
}

FatalHandler set_fatal_handler(FatalHandler handler) {
  FatalHandler old = fatal_handler;
  fatal_handler = handler;
  return old;
}

void zerror(const char* format, ...) {
  char message[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  message[400] = 0;
  if (fatal_handler.show) fatal_handler.show(fatal_handler.context, message);
  std::fprintf(stderr, "\r\n!*** ERROR ***! %s\r\n\r\n", message);
  program_exit(1);
}
