#include "base/dir_list.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

#include "base/pattern.h"
#include "base/wordcmp.h"

namespace {

// Where a directory really is, to tell two names of one directory apart.
std::string real_dir(const std::string& dir) {
  char buf[PATH_MAX];
  return ::realpath(dir.c_str(), buf) ? std::string(buf) : dir;
}

DirListing list_one(const std::string& dir, const std::string& pattern) {
  DirListing l;
  l.dir = dir;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return l;
  while (const dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.empty() || name[0] == '.' || !pattern_match(name, pattern, true)) continue;
    struct stat st {};
    if (::stat((dir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    l.files.push_back({name, static_cast<std::uint64_t>(st.st_size), st.st_mtime});
  }
  ::closedir(d);
  std::sort(l.files.begin(), l.files.end(),
            [](const DirEntry& a, const DirEntry& b) { return wordcmp(a.name.c_str(), b.name.c_str()) < 0; });
  if (l.files.size() > DIR_LIST_MAX) {
    l.files.resize(DIR_LIST_MAX);
    l.cut = true;
  }
  return l;
}

}  // namespace

std::vector<DirListing> dir_list(const std::string& pattern, const Directories& dirs, const std::string& current) {
  std::vector<DirListing> out;
  std::vector<std::string> seen;
  for (const std::string& dir : {current, dirs.home_dir, dirs.program_dir}) {
    std::string real = real_dir(dir);
    if (std::find(seen.begin(), seen.end(), real) != seen.end()) continue;
    seen.push_back(real);
    out.push_back(list_one(dir, pattern));
  }
  return out;
}

std::string dir_line(const DirEntry& e) {
  std::tm when{};
  ::localtime_r(&e.modified, &when);
  char line[160];
  std::snprintf(line, sizeof line, "%-12s%7llu %02d-%02d-%02d %02d:%02d", e.name.c_str(),
                static_cast<unsigned long long>(e.size), when.tm_mon + 1, when.tm_mday, when.tm_year % 100,
                when.tm_hour, when.tm_min);
  return line;
}
