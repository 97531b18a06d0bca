#include "base/dir_list.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

#include "base/pattern.h"
#include "base/text_line.h"
#include "base/wordcmp.h"

namespace {

// Names are padded to the longest of the listing up to this width; a longer
// one pushes only its own line's columns along.
constexpr std::size_t NAME_COLUMN_MIN = 12, NAME_COLUMN_MAX = 40;

// A control character in a name (a line feed is allowed there) would break
// the work area's line: it shows as the stand-in, as an invalid byte does.
std::string shown_name(const std::string& name, Encoding e) {
  TextLine line;
  decode_line(e, name, line);
  for (char& c : line.text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = static_cast<char>(STAND_IN);
  return line.text;
}

std::string when(std::time_t t) {
  std::tm tm{};
  ::localtime_r(&t, &tm);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min);
  return text;
}

}  // namespace

DirListing dir_list(const std::string& dir, const std::string& pattern) {
  DirListing l;
  l.dir = dir;
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    l.error = errno;
    return l;
  }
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

std::vector<std::string> dir_lines(const DirListing& l, Encoding names) {
  std::vector<std::string> shown, sizes;
  std::size_t name_width = NAME_COLUMN_MIN, size_width = 7;
  for (const DirEntry& e : l.files) {
    shown.push_back(shown_name(e.name, names));
    sizes.push_back(std::to_string(e.size));
    name_width = std::max(name_width, std::min(shown.back().size(), NAME_COLUMN_MAX));
    size_width = std::max(size_width, sizes.back().size());
  }
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < l.files.size(); ++i) {
    std::string line = shown[i];
    line.append(name_width > line.size() ? name_width - line.size() : 1, ' ');
    line.append(size_width - sizes[i].size(), ' ');
    line += sizes[i] + " " + when(l.files[i].modified);
    lines.push_back(std::move(line));
  }
  return lines;
}
