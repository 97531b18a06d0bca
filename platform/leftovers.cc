#include "platform/leftovers.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_steps.h"
#include "platform/replace_file.h"

namespace {

constexpr std::size_t RANDOM_CHARS = 6;

bool is_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// "NAME" ... ".kavlin-" and six letters or digits: one of ours for NAME.
bool named_after(const std::string& entry, const std::string& name) {
  const std::size_t mark = std::strlen(LEFTOVER_MARK);
  if (entry.size() < name.size() + mark + RANDOM_CHARS || entry.compare(0, name.size(), name) != 0) return false;
  const std::size_t at = entry.size() - RANDOM_CHARS - mark;
  if (entry.compare(at, mark, LEFTOVER_MARK) != 0) return false;
  for (std::size_t i = entry.size() - RANDOM_CHARS; i < entry.size(); ++i)
    if (!is_alnum(entry[i])) return false;
  return true;
}

// A regular file (never a link) that no running program holds.
bool unheld(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

}  // namespace

std::vector<std::string> leftovers_beside(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = path.substr(folder.size());
  std::vector<std::string> found;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return found;
  while (const dirent* e = ::readdir(dir))
    if (named_after(e->d_name, name) && unheld(folder + e->d_name)) found.push_back(folder + e->d_name);
  ::closedir(dir);
  return found;
}

std::string settle_leftovers(const std::string& path, Leftovers what) {
  std::string said;
  for (const std::string& f : leftovers_beside(path)) {
    if (what == Leftovers::remove) {
      step_unlink(f.c_str());
      continue;
    }
    const std::string kept = rename_to_unused(f, path + ".unsaved");
    if (kept.empty()) continue;
    if (!said.empty()) said += " ";
    said += "A save of \"" + path + "\" was cut off: what it had written is kept as \"" + kept + "\".";
  }
  return said;
}
