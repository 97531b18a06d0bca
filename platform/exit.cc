#include "platform/exit.h"

#include <cstdio>
#include <cstdlib>

namespace {
ExitHandler exit_handler = nullptr;
}

void program_exit(int status) {
  std::fflush(nullptr);
  if (exit_handler) exit_handler(status);
  std::exit(status);
}

ExitHandler set_exit_handler(ExitHandler handler) {
  ExitHandler old = exit_handler;
  exit_handler = handler;
  return old;
}
