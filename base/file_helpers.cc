#include "base/file_helpers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/char_class.h"
#include "base/path_helpers.h"
#include "platform/file_steps.h"

namespace {

enum class Found { yes, read_only, absent };

// Checked with the effective ids, the ones the later open runs with.
bool may(const std::string& path, int what) { return ::faccessat(AT_FDCWD, path.c_str(), what, AT_EACCESS) == 0; }

// A directory is no file; an unreadable file is no file to read.
Found try_path(const std::string& path, LocateMode mode) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return Found::absent;
  if (mode == LOCATE_READ) return may(path, R_OK) ? Found::yes : Found::absent;
  return may(path, W_OK) ? Found::yes : Found::read_only;
}

// Whether the file could be made, asked of its folder without making it:
// a probe that made the file would leave it behind if the program were
// killed before it removed it. A folder that takes no new file is named,
// with the reason in `why` ("" when it takes it); a name the file system
// takes no file by is a fault.
std::optional<Fault> check_creatable(const std::string& path, std::string& why) {
  const std::string folder = folder_of(path), name = base_name(path);
  const std::string dir = folder.empty() ? "." : folder;
  struct stat st {};
  char said[600];
  why.clear();
  // Something by the name that is no file to be found (a link to nothing):
  // what would be written must not go through it.
  if (::lstat(path.c_str(), &st) == 0) return fault("File name \"%s\" not allowed.", path.c_str());
  const long most = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  if (name.empty() || name == "." || name == ".." || (most > 0 && static_cast<long>(name.size()) > most))
    return fault("File name \"%s\" not allowed.", path.c_str());
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    std::snprintf(said, sizeof said, "The folder \"%s\" does not exist: \"%s\" can't be created there.",
                  folder.c_str(), name.c_str());
    why = said;
  } else if (!may(dir, W_OK | X_OK)) {
    std::snprintf(said, sizeof said, "The folder \"%s\" is read-only (%s): \"%s\" can't be created there.",
                  folder.c_str(), std::strerror(errno), name.c_str());
    why = said;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Fault> locate_file(const Directories& dirs, const std::string& name, LocateMode mode,
                                 std::string& path) {
  std::string unwritable;
  if (auto f = locate_file(dirs, name, mode, path, unwritable)) return f;
  if (!unwritable.empty()) return Fault{unwritable};
  return std::nullopt;
}

std::optional<Fault> locate_file(const Directories& dirs, const std::string& name, LocateMode mode,
                                 std::string& out, std::string& unwritable) {
  unwritable.clear();
  const bool absolute = !name.empty() && name[0] == '/';
  const bool has_path = name.find('/') != std::string::npos;
  const bool may_be_new = mode == LOCATE_HOME || mode == LOCATE_AS_NAMED;
  std::string tries[3] = {"", dirs.home_dir, dirs.program_dir};
  int n_tries = mode == LOCATE_IN_PLACE ? 1 : mode == LOCATE_READ && dirs.network_mode ? 3 : 2;
  if (absolute) n_tries = 1;  // a directory in front of it would name another file

  Found last = Found::absent;
  for (int i = 0; i < n_tries; ++i) {
    out = tries[i] + name;
    last = try_path(out, mode);
    if (last == Found::yes) return std::nullopt;
    if (has_path && !(may_be_new && last == Found::absent)) out = name;
    // A file found that cannot be written is the one meant: never another
    // in its place, whose words would not be its words.
    if (last == Found::read_only) break;
  }
  if (last == Found::read_only) {
    unwritable = "\"" + out + "\" is READ_ONLY.";
    return std::nullopt;
  }
  if (!may_be_new) return fault("Can't open \"%s\".", out.c_str());
  out = mode == LOCATE_HOME && !absolute ? dirs.home_dir + name : name;
  return check_creatable(out, unwritable);
}

int file_class(const std::string& path, std::size_t start) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 255;
  unsigned char buf[1024];
  std::size_t got = 0;
  while (got < sizeof buf) {
    ssize_t n = ::read(fd, buf + got, sizeof buf - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return 255;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  int result = 3;
  for (std::size_t i = start; i < got; ++i) {
    if (buf[i] == 0) return 0;
    std::uint8_t cls = class_of(buf[i]);
    if (cls == 0x00) result = 1;
    else if (cls == 0x01 && result > 2) result = 2;
  }
  return result;
}
