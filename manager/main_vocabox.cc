// vocabox: the dictionary manager.
#include <memory>

#include "manager/dispatch.h"
#include "manager/startup.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  auto m = std::make_unique<Manager>();
  prepare_manager(*m, argc, argv);
  run_manager(*m, terminal_backend("vocabox"));
}
