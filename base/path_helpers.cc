#include "base/path_helpers.h"

#include <algorithm>
#include <climits>
#include <unistd.h>

std::string base_name(const std::string& path) { return path.substr(dir_length(path)); }

std::size_t dir_length(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string folder_of(const std::string& path) {
  std::size_t dir = dir_length(path);
  if (dir > 0) return path.substr(0, dir);
  char cwd[PATH_MAX];
  return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" : "./";
}

std::size_t extension(const std::string& name, std::string& ext) {
  ext.clear();
  // A dot in a directory name ("a.b/c") is no extension of the file.
  std::size_t from = std::max(dir_length(name), name.size() >= 4 ? name.size() - 4 : 0);
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot < from) return name.size();
  ext = name.substr(dot + 1);
  return dot;
}

std::string tail(const std::string& text, std::size_t n) {
  return text.size() <= n ? text : text.substr(text.size() - n);
}

std::string current_directory() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return "./";
  std::string dir = buf;
  if (dir.back() != '/') dir += '/';
  return dir;
}
