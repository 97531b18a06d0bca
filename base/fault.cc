#include "base/fault.h"

#include <cstdarg>
#include <cstdio>

#include "base/error.h"

Fault fault(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Fault f{formatted(format, args)};
  va_end(args);
  return f;
}
