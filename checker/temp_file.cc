#include "checker/temp_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/error.h"
#include "base/path_helpers.h"
#include "platform/removed_at_exit.h"
#include "platform/replace_file.h"

namespace {

// A descriptor closed on every way out of the block, a refusal included.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `fd` is still the file the name stands for.
bool still_named(int fd, const std::string& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && same_file(held, named);
}

[[noreturn]] void in_the_way(const std::string& temp, const char* what) {
  zerror("\"%s\" is %s, not a temporary file of kavlin: move it away and start again.", temp.c_str(), what);
}

[[noreturn]] void cannot_create(const std::string& temp, const std::string& real_path, int err) {
  std::string dir = folder_of(real_path);
  if (err == EACCES || err == EPERM || err == EROFS)
    zerror("The folder \"%s\" is read-only (%s): kavlin writes the checked file anew in its folder.", dir.c_str(),
           std::strerror(err));
  zerror("Can't create the temporary file \"%s\": %s.", temp.c_str(), std::strerror(err));
}

// Looks at what holds the temporary file's name. Only a regular file of
// ours with no other name that no process holds locked is touched, and
// only while we hold its lock: then no run is using it.
void settle_leftover(const std::string& temp, const std::string& real_path, const std::string& input,
                     Leftover& leftover) {
  OpenFile file{::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  int fd = file.fd;
  if (fd < 0) {
    if (errno == ENOENT) return;
    if (errno == ELOOP) in_the_way(temp, "a symbolic link");
    zerror("Can't open \"%s\", which is in the way of the temporary file: %s.", temp.c_str(), std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) zerror("Can't look at \"%s\": %s.", temp.c_str(), std::strerror(errno));
  if (S_ISDIR(st.st_mode)) in_the_way(temp, "a directory");
  if (!S_ISREG(st.st_mode)) in_the_way(temp, "not a regular file");
  if (st.st_uid != ::geteuid()) in_the_way(temp, "another user's file");
  if (st.st_nlink != 1) in_the_way(temp, "a file with other names");
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) zerror("\"%s\" is being checked now by another kavlin.", input.c_str());
    zerror("Can't lock \"%s\": %s.", temp.c_str(), std::strerror(errno));
  }
  if (still_named(fd, temp)) {
    if (st.st_size == 0) {
      if (step_unlink(temp.c_str()) == 0)
        leftover.notice = "Removed the empty temporary file of an interrupted check of \"" + input + "\".";
    } else {
      std::string kept = rename_to_unused(temp, interrupted_name_for(real_path));
      if (kept.empty())
        zerror("Can't keep the output of an interrupted check, \"%s\": %s.", temp.c_str(), std::strerror(errno));
      leftover.notice = "An interrupted check of \"" + input + "\" left its output; it is kept as \"" + kept + "\".";
      leftover.kept = kept;
    }
  }
}

}  // namespace

std::string temp_name_for(const std::string& real_path) {
  std::size_t dir = dir_length(real_path);
  return real_path.substr(0, dir) + "." + real_path.substr(dir) + ".kavlin-tmp";
}

std::string interrupted_name_for(const std::string& real_path) { return real_path + ".interrupted"; }

int create_temp_file(const std::string& temp, const std::string& real_path, const std::string& input,
                     Leftover& leftover) {
  leftover = Leftover{};
  for (int tries = 0; tries < 10; ++tries) {
    int fd = step_open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno != EEXIST) cannot_create(temp, real_path, errno);
      settle_leftover(temp, real_path, input, leftover);
      continue;
    }
    // Another run starting this very moment may have taken our new file
    // for a leftover before the lock: then it is gone, and we start anew.
    // Where the file system has no locks, the file is used unlocked.
    bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!taken && still_named(fd, temp)) {
      if (!remove_at_exit(temp.c_str())) {
        ::close(fd);
        ::unlink(temp.c_str());
        zerror("Too many temporary files at once.");
      }
      return fd;
    }
    ::close(fd);
  }
  zerror("Can't create the temporary file \"%s\": other runs keep taking its place.", temp.c_str());
}
