#include "platform/replace_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/leftovers.h"
#include "platform/removed_at_exit.h"

namespace {

std::string random_suffix() {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6] = {};
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    static unsigned counter = 0;
    unsigned x = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter * 40503u + static_cast<unsigned>(std::rand());
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(x >>= 5);
  }
  std::string s(LEFTOVER_MARK);
  for (unsigned char b : bytes) s += letters[b % (sizeof letters - 1)];
  return s;
}

// A hold on a file being written beside another, for as long as it is
// ours: the next run of any program takes what no one holds for the
// leftover of a run that was killed (see leftovers.h).
struct Hold {
  int fd = -1;
  explicit Hold(const std::string& name) {
    fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
  }
  ~Hold() {
    if (fd >= 0) ::close(fd);
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};

std::string fail(const std::string& what, const std::string& name) {
  return what + " \"" + name + "\": " + std::strerror(errno);
}

// The file systems that cannot link (FAT, some network and FUSE ones).
bool no_links_here(int err) {
  return err == EPERM || err == EOPNOTSUPP || err == ENOTSUP || err == EMLINK || err == ENOSYS || err == EXDEV;
}

bool link_beside(const std::string& path, const std::string& base, std::string& name) {
  for (int tries = 0; tries < 100; ++tries) {
    name = base + random_suffix();
    if (step_link(path.c_str(), name.c_str()) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// A copy of `path` with its bytes, permission bits and times, on disk.
bool copy_beside(const std::string& path, const std::string& base, std::string& name, std::string& error) {
  int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (in < 0 || ::fstat(in, &st) != 0) {
    error = fail("cannot read", path);
    if (in >= 0) ::close(in);
    return false;
  }
  int out = create_beside(base, name);
  if (out < 0) {
    error = fail("cannot create a file beside", base);
    ::close(in);
    return false;
  }
  bool ok = true;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false, error = fail("cannot read", path);
    if (n <= 0) break;
    if (!write_all(out, buf, static_cast<std::size_t>(n))) {
      ok = false, error = fail("cannot write", name);
      break;
    }
  }
  timespec times[2] = {st.st_atim, st.st_mtim};
  if (ok && (step_fchmod(out, st.st_mode & 07777) != 0 || ::futimens(out, times) != 0))
    ok = false, error = fail("cannot set the mode of", name);
  if (ok && step_fsync(out) != 0) ok = false, error = fail("cannot write", name);
  if (::close(out) != 0 && ok) ok = false, error = fail("cannot write", name);
  ::close(in);
  if (!ok) step_unlink(name.c_str());
  return ok;
}

// Our temporary files are removed on the way out until they are renamed
// into place (see removed_at_exit.h).
struct Ours {
  std::string name;
  explicit Ours(const std::string& n) : name(n) {
    EndingsHeld held;
    remove_at_exit(name.c_str());
  }
  bool rename_to(const std::string& target) {
    EndingsHeld held;
    if (step_rename(name.c_str(), target.c_str()) != 0) return false;
    keep_at_exit(name.c_str());
    return true;
  }
  void drop() {
    EndingsHeld held;
    step_unlink(name.c_str());
    keep_at_exit(name.c_str());
  }
};

}  // namespace

std::string link_target(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink(target.c_str(), buf, sizeof buf - 1);
    if (n < 0) break;
    buf[n] = 0;
    if (buf[0] == '/') {
      target = buf;
    } else {
      auto slash = target.rfind('/');
      target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + buf;
    }
  }
  return target;
}

int create_beside(const std::string& base, std::string& name) {
  for (int tries = 0; tries < 100; ++tries) {
    name = base + random_suffix();
    int fd = step_open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool replace_file(const std::string& path, const std::function<bool(int fd)>& write_content,
                  std::string& error) {
  std::string target = link_target(path), temp;
  int fd = create_beside(target, temp);
  if (fd < 0) {
    error = fail("cannot create a file beside", target);
    return false;
  }
  struct stat st {};
  mode_t mode;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0644 & ~mask;
  }
  Ours ours(temp);
  Hold held(temp);  // past the close below, to the rename
  bool ok = write_content(fd);
  if (!ok) error = fail("cannot write", temp);
  if (ok && step_fchmod(fd, mode) != 0) ok = false, error = fail("cannot set the mode of", temp);
  if (ok && step_fsync(fd) != 0) ok = false, error = fail("cannot write", temp);
  if (::close(fd) != 0 && ok) ok = false, error = fail("cannot write", temp);
  if (ok && !ours.rename_to(target)) ok = false, error = fail("cannot rename " + temp + " to", target);
  if (!ok) ours.drop();
  else sync_directory_of(target.c_str());
  return ok;
}

namespace {

// The backup made beside, as `temp`, put in place of an older one.
bool put_backup(const std::string& temp, const std::string& backup, std::string& error) {
  Ours ours(temp);
  Hold held(temp);
  if (!ours.rename_to(backup)) {
    error = fail("cannot rename " + temp + " to", backup);
    ours.drop();
    return false;
  }
  return true;
}

}  // namespace

bool make_backup(const std::string& path, const std::string& backup, std::string& error) {
  std::string temp;
  if (!link_beside(path, backup, temp)) {
    if (!no_links_here(errno)) {
      error = fail("cannot link " + path + " to", temp);
      return false;
    }
    if (!copy_beside(path, backup, temp, error)) return false;
  }
  return put_backup(temp, backup, error);
}

bool make_backup_copy(const std::string& path, const std::string& backup, std::string& error) {
  std::string temp;
  return copy_beside(path, backup, temp, error) && put_backup(temp, backup, error);
}

std::string rename_to_unused(const std::string& from, const std::string& name) {
  for (int n = 1; n < 1000; ++n) {
    std::string to = n == 1 ? name : name + "." + std::to_string(n);
    if (step_rename_noreplace(from.c_str(), to.c_str()) == 0) return to;
    if (errno != EEXIST) return "";
  }
  errno = EEXIST;
  return "";
}
