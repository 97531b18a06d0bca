#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "base/directories.h"

// The manager's directory listing: the files of the current directory,
// home_dir and program_dir whose names match a pattern.

struct DirEntry {
  std::string name;
  std::uint64_t size = 0;
  std::time_t modified = 0;
};

struct DirListing {
  std::string dir;               // as searched, ending in '/'
  std::vector<DirEntry> files;   // sorted by name in byte order
  bool cut = false;              // more than DIR_LIST_MAX matched: the first ones by name are kept
};

constexpr int DIR_LIST_MAX = 64;

// Regular files only, no hidden ones (a leading '.'); names match the
// pattern in either case. A directory that is the same as an earlier one is
// not listed again. The current directory comes first, as `current`.
std::vector<DirListing> dir_list(const std::string& pattern, const Directories& dirs, const std::string& current);

// "%-12s%7lu %02d-%02d-%02d %02d:%02d": name, size, month, day, year, time.
std::string dir_line(const DirEntry& e);
