#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/fault.h"

// Where the shared files are (program, base dictionary, help, default
// configuration) and where the user's own files are looked for and created.
struct Directories {
  std::string program_dir;  // ends in '/'
  std::string home_dir;     // ends in '/'
  bool network_mode = false;  // a file NETWORK in program_dir: users have their own home_dir
};

// An environment lookup like std::getenv: null when the variable is unset.
using EnvLookup = std::function<const char*(const char* name)>;

// The set-up for a program whose executable lies in exe_dir: program_dir is
// exe_dir, or the installed data folder beside it (../share/kavlin/) when
// only that holds kavlin.cfg.
// In network mode home_dir is $KAVLIN_DIR, else $HOME; a fault when
// neither is set or KAVLIN_DIR is too long.
[[nodiscard]] std::optional<Fault> set_up_directories(const std::string& exe_dir, const EnvLookup& env,
                                                      Directories& dirs);

// The same for the running process (/proc/self/exe and its environment).
[[nodiscard]] std::optional<Fault> set_up_directories(Directories& dirs);
