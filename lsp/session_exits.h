#pragma once

#include <string>

#include "base/error.h"
#include "platform/exit.h"

// A fatal error or an exit met while a message is handled: it ends that
// message, answered with the error, and the session goes on.
struct SessionEnd {
  int status = 1;
  std::string message;
};

// While it lives, fatal errors and exits throw SessionEnd.
struct SessionExits {
  SessionExits();
  ~SessionExits();
  SessionExits(const SessionExits&) = delete;
  SessionExits& operator=(const SessionExits&) = delete;
  ExitHandler old_exit;
  FatalHandler old_fatal;
};
