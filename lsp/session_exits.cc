#include "lsp/session_exits.h"

namespace {

[[noreturn]] void throw_exit(int status) { throw SessionEnd{status, "the server met an end it does not take"}; }

[[noreturn]] void throw_fatal(void*, const char* message) {
  say_at_exit("");  // the message goes to the client, not to standard error
  throw SessionEnd{1, message};
}

}  // namespace

SessionExits::SessionExits()
    : old_exit(set_exit_handler(throw_exit)), old_fatal(set_fatal_handler({throw_fatal, nullptr})) {}

SessionExits::~SessionExits() {
  set_exit_handler(old_exit);
  set_fatal_handler(old_fatal);
}
