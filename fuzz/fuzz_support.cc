#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/error.h"
#include "platform/exit.h"

namespace {

[[noreturn]] void throw_exit(int status) { throw Refused{status}; }

// The message would be printed millions of times: the refusal is enough.
void quiet(void*, const char*) {
  say_at_exit("");
  program_exit(1);
}

}  // namespace

void fuzz_init() {
  set_exit_handler(throw_exit);
  set_fatal_handler({quiet, nullptr});
  // In memory where there is such a file system: saves sync their files.
  char shm[] = "/dev/shm/kavlin-fuzz-XXXXXX", tmp[] = "/tmp/kavlin-fuzz-XXXXXX";
  const char* dir = ::mkdtemp(shm);
  if (!dir) dir = ::mkdtemp(tmp);
  if (!dir || ::chdir(dir) != 0) fuzz_fail("no scratch folder");
  static std::string scratch = dir;
  std::atexit([] { std::filesystem::remove_all(scratch); });
}

std::string scratch_file(const std::string& name, std::string_view bytes) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fuzz_fail("cannot write a scratch file");
  // Every input opens one here as the lowest free descriptor: a number that
  // creeps up means a refusal left a file open.
  if (fd > 64) fuzz_fail("a file descriptor leaks");
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) fuzz_fail("cannot write a scratch file");
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return name;
}

bool read_scratch(const std::string& name, std::string& out) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out.clear();
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return n == 0;
}

std::vector<std::string_view> input_parts(std::string_view data, std::size_t max) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < max) {
    std::size_t cut = data.find("\n---\n");
    if (cut == std::string_view::npos) break;
    parts.push_back(data.substr(0, cut));
    data.remove_prefix(cut + 5);
  }
  parts.push_back(data);
  return parts;
}

void fuzz_fail(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at; (at = text.find('\n')) != std::string_view::npos; text.remove_prefix(at + 1))
    lines.push_back(text.substr(0, at));
  lines.push_back(text);
  return lines;
}
