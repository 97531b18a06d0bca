#include "platform/exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/removed_at_exit.h"

namespace {
ExitHandler exit_handler = nullptr;
std::string parting;
}  // namespace

void program_exit(int status) {
  remove_named_files();
  if (!parting.empty()) {
    std::fputs(parting.c_str(), stderr);
    parting.clear();
  }
  std::fflush(nullptr);
  if (exit_handler) exit_handler(status);
  std::exit(status);
}

ExitHandler set_exit_handler(ExitHandler handler) {
  ExitHandler old = exit_handler;
  exit_handler = handler;
  return old;
}

void say_at_exit(const std::string& text) { parting = text; }
