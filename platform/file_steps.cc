#include "platform/file_steps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileStepHook hook = nullptr;

// -1 with errno set when the hook says this step fails.
bool injected(FileStep step) {
  if (!hook) return false;
  int err = hook(step);
  if (err == 0) return false;
  errno = err;
  return true;
}

}  // namespace

FileStepHook set_file_step_hook(FileStepHook h) {
  FileStepHook old = hook;
  hook = h;
  return old;
}

int step_open(const char* path, int flags, mode_t mode) {
  return injected(FileStep::create) ? -1 : ::open(path, flags, mode);
}

ssize_t step_write(int fd, const void* data, std::size_t len) {
  return injected(FileStep::write) ? -1 : ::write(fd, data, len);
}

int step_fsync(int fd) { return injected(FileStep::fsync) ? -1 : ::fsync(fd); }

int step_fchmod(int fd, mode_t mode) { return injected(FileStep::chmod) ? -1 : ::fchmod(fd, mode); }

int step_link(const char* from, const char* to) { return injected(FileStep::link) ? -1 : ::link(from, to); }

int step_rename(const char* from, const char* to) { return injected(FileStep::rename) ? -1 : ::rename(from, to); }

int step_rename_noreplace(const char* from, const char* to) {
  if (injected(FileStep::rename)) return -1;
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the flag: a link cannot replace anything either;
  // without links, a look first (another process may get in between).
  if (::link(from, to) == 0) return ::unlink(from);
  if (errno == EEXIST) return -1;
  struct stat st {};
  if (::lstat(to, &st) == 0 || errno != ENOENT) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from, to);
}

int step_unlink(const char* path) { return injected(FileStep::unlink) ? -1 : ::unlink(path); }

bool write_all(int fd, const void* data, std::size_t len) {
  const char* p = static_cast<const char*>(data);
  while (len > 0) {
    ssize_t n = step_write(fd, p, len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    p += n;
    len -= static_cast<std::size_t>(n);
  }
  return true;
}

void sync_directory_of(const char* path) {
  std::string dir = path;
  std::size_t slash = dir.rfind('/');
  dir = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  step_fsync(fd);
  ::close(fd);
}
