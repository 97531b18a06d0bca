#include "screen/error.h"

#include <cstdarg>
#include <cstdio>

#include "platform/exit.h"

void zerror(const char* format, ...) {
  char message[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  std::fprintf(stderr, "\r\n!*** ERROR ***! %s\r\n\r\n", message);
  program_exit(1);
}
