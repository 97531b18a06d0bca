#include "base/path_helpers.h"

#include <algorithm>
#include <climits>
#include <vector>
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

std::string lexically_normal(const std::string& path) {
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> kept;
  std::size_t from = 0;
  bool dir = false;  // the last name is a directory: the path ends in "/", "." or ".."
  while (from <= path.size()) {
    std::size_t to = std::min(path.find('/', from), path.size());
    std::string name = path.substr(from, to - from);
    dir = name.empty() || name == "." || name == "..";
    if (name == "..") {
      if (!kept.empty() && kept.back() != "..") kept.pop_back();
      else if (!absolute) kept.push_back(name);
    } else if (!name.empty() && name != ".") {
      kept.push_back(name);
    }
    from = to + 1;
  }
  std::string out = absolute ? "/" : "";
  for (const std::string& name : kept) out += name + "/";
  if (out.empty()) return dir && !path.empty() ? "./" : ".";
  if (!dir && out.size() > 1) out.pop_back();
  return out;
}

std::string tail(const std::string& text, std::size_t n) {
  return text.size() <= n ? text : text.substr(text.size() - n);
}

std::string shortened_in_middle(const std::string& text, std::size_t n) {
  if (text.size() <= n) return text;
  const std::size_t head = (n - 2) / 2;
  return text.substr(0, head) + ".." + text.substr(text.size() - (n - 2 - head));
}

std::string current_directory() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return "./";
  std::string dir = buf;
  if (dir.back() != '/') dir += '/';
  return dir;
}
