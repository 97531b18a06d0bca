#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "base/directories.h"
#include "base/fault.h"

// How locate_file searches and what it accepts.
enum LocateMode : int {
  LOCATE_READ = 0,      // a file to read: as given, home_dir, program_dir in network mode
  LOCATE_HOME = 1,      // a writable file that may be new, kept in home_dir (user dictionary)
  LOCATE_IN_PLACE = 2,  // an existing writable file, as given only (the checked file)
  LOCATE_AS_NAMED = 3,  // a writable file that may be new, kept where named (file dictionary)
};

// The path to use for `name`, into `path`. A fault when the file is missing
// (modes 0 and 2), read-only, or cannot be created (modes 1 and 3). An
// absolute name is only tried as given. When the name holds a '/', messages
// name it as given.
[[nodiscard]] std::optional<Fault> locate_file(const Directories& dirs, const std::string& name, LocateMode mode,
                                               std::string& path);

// The same, but a file that cannot be written (read-only, or one to be made
// in a folder that takes no file) is no fault: its path is given, and
// `unwritable` says why ("" when it can be written).
[[nodiscard]] std::optional<Fault> locate_file(const Directories& dirs, const std::string& name, LocateMode mode,
                                               std::string& path, std::string& unwritable);

// Looks at the first 1024 bytes from `start` on: 255 the file cannot be
// read, 0 a NUL byte, 1 a byte that is no text byte, 2 plain text bytes,
// 3 only word letters and special characters.
int file_class(const std::string& path, std::size_t start);
