#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "base/encoding.h"

// The manager's directory listing: the files of one directory whose names
// match a pattern.

struct DirEntry {
  std::string name;  // as the file system holds it
  std::uint64_t size = 0;
  std::time_t modified = 0;
};

struct DirListing {
  std::string dir;               // as searched, ending in '/'
  std::vector<DirEntry> files;   // sorted by name in byte order
  bool cut = false;              // more than DIR_LIST_MAX matched: the first ones by name are kept
  int error = 0;                 // errno when the directory could not be opened
};

constexpr int DIR_LIST_MAX = 64;

// Regular files only, no hidden ones (a leading '.'); names match the
// pattern in either case. `dir` ends in '/'.
DirListing dir_list(const std::string& dir, const std::string& pattern);

// The listing's lines, in columns however long its names and large its
// files: the name as the screen shows it (its bytes read in `names`, the
// encoding of the user's locale), the size, and the date and time of the
// last change as "2027-01-04 09:30".
std::vector<std::string> dir_lines(const DirListing& l, Encoding names);
