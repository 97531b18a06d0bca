#include "platform/replace_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool write_all(int fd, const void* data, std::size_t len) {
  const char* p = static_cast<const char*>(data);
  while (len > 0) {
    ssize_t n = ::write(fd, p, len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    len -= static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

std::string resolve_target(const std::string& path) {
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

std::string fail(const std::string& what, const std::string& name) {
  return what + " \"" + name + "\": " + std::strerror(errno);
}

}  // namespace

bool replace_file(const std::string& path, const std::function<bool(int fd)>& write_content,
                  std::string& error) {
  std::string target = resolve_target(path);
  std::string temp = target + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = fail("cannot create", temp);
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
  bool ok = write_content(fd);
  if (!ok) error = fail("cannot write", temp);
  if (ok && ::fchmod(fd, mode) != 0) ok = false, error = fail("cannot set the mode of", temp);
  if (ok && ::fsync(fd) != 0) ok = false, error = fail("cannot write", temp);
  if (::close(fd) != 0 && ok) ok = false, error = fail("cannot write", temp);
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false, error = fail("cannot rename " + temp + " to", target);
  if (!ok) ::unlink(temp.c_str());
  return ok;
}
