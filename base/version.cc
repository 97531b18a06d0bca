#include "base/version.h"

#include <cstdio>
#include <cstring>

#ifndef KAVLIN_VERSION
#error "the build defines KAVLIN_VERSION"
#endif

const char* const PROGRAM_VERSION = KAVLIN_VERSION;

void print_version(const char* program) {
  if (std::strcmp(program, "kavlin") == 0)
    std::printf("kavlin %s\n", PROGRAM_VERSION);
  else
    std::printf("%s (kavlin) %s\n", program, PROGRAM_VERSION);
}
