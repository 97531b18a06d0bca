#include "test_support.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/exit.h"
#include "platform/file_steps.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace {

// The colours the tests expect do not depend on the terminal they are run
// from: its NO_COLOR and COLORTERM are gone before the first test (and from
// the programs the tests run).
const bool colour_environment_cleared = [] {
  unsetenv("NO_COLOR");
  unsetenv("COLORTERM");
  return true;
}();

[[noreturn]] void throw_exit(int status) { throw FatalExit(status); }

// No test reads or writes the user's own words: HOME and KAVLIN_DIR name a
// fresh folder for the whole test program, and for the programs it starts.
struct OwnHome {
  TempDir dir;
  OwnHome() {
    ::setenv("HOME", dir.path.c_str(), 1);
    ::setenv("KAVLIN_DIR", dir.path.c_str(), 1);
  }
} own_home;

}  // namespace

ThrowingExit::ThrowingExit() : old(set_exit_handler(throw_exit)) {}

ThrowingExit::~ThrowingExit() { set_exit_handler(old); }

AsOrdinaryUser::AsOrdinaryUser() {
  if (::geteuid() == 0) switched = ::seteuid(65534) == 0;
}

AsOrdinaryUser::~AsOrdinaryUser() {
  if (switched && ::seteuid(0) != 0) std::abort();
}

Bytes bucket_bytes(const DictTable& t, int slot) {
  const unsigned char* b = t.slot[slot];
  if (!b) return {};
  return Bytes(b, b + std::strlen(reinterpret_cast<const char*>(b)));
}

void put_bucket(DictTable& t, const Bytes& bytes) {
  std::string stem;
  std::size_t i = 0;
  if (!bytes.empty() && bytes[0] >= 0xFD) ++i;
  for (; i < bytes.size() && bytes[i] < 0xE2; ++i) stem.push_back(static_cast<char>(bytes[i]));
  set_bucket(t, word_hash(stem.c_str()), bytes.data(), static_cast<int>(bytes.size()));
}

std::string hex(const Bytes& b) {
  std::string s;
  char buf[4];
  for (unsigned char c : b) {
    std::snprintf(buf, sizeof buf, "%s%02X", s.empty() ? "" : " ", c);
    s += buf;
  }
  return s;
}

std::string escaped(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1b) {
      out += "\\e";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

std::string strip_error_frame(const std::string& console) {
  const std::string head = "\r\n!*** ERROR ***! ";
  const std::string tail = "\r\n\r\n";
  if (console.compare(0, head.size(), head) != 0 || console.size() < head.size() + tail.size()) return console;
  return console.substr(head.size(), console.size() - head.size() - tail.size());
}

TempDir::TempDir() {
  char tmpl[] = "/tmp/kavlin-test-XXXXXX";
  path = ::mkdtemp(tmpl);
}

TempDir::~TempDir() { std::filesystem::remove_all(path); }

InDirectory::InDirectory(const std::string& dir) : saved(std::filesystem::current_path().string()) {
  std::filesystem::current_path(dir);
}

InDirectory::~InDirectory() { std::filesystem::current_path(saved); }

ScopedEnv::ScopedEnv(const char* n, const char* value) : name(n) {
  const char* old = std::getenv(n);
  was_set = old != nullptr;
  if (old) saved = old;
  if (value) setenv(n, value, 1);
  else unsetenv(n);
}

ScopedEnv::~ScopedEnv() {
  if (was_set) setenv(name.c_str(), saved.c_str(), 1);
  else unsetenv(name.c_str());
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string long_line(const std::string& filler, std::vector<std::string>& words) {
  std::string line(20000, ' ');
  for (std::size_t i = 0; i + 2 <= line.size(); i += 3) line.replace(i, 2, filler);
  for (int k = 1; 513 * k + 3 <= 20000; ++k) {
    std::string w = "qz";
    w += static_cast<char>('a' + k / 26);
    w += static_cast<char>('a' + k % 26);
    line.replace(513 * k - 3, 6, " " + w + " ");
    words.push_back(w);
  }
  return line;
}

namespace {

int step_target = 0, steps_taken = 0, step_error = 0;
StepFault step_fault = StepFault::kill;

int faulty_step(FileStep) {
  if (++steps_taken != step_target) return 0;
  if (step_fault == StepFault::kill) ::raise(SIGKILL);
  return step_error;
}

}  // namespace

bool fault_at_step(int n, StepFault fault, const std::function<void()>& f, int error) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    step_target = n, steps_taken = 0, step_fault = fault, step_error = error;
    set_file_step_hook(faulty_step);
    int quiet = ::open("/dev/null", O_WRONLY);  // the child's messages: its files are what the parent looks at
    ::dup2(quiet, 1), ::dup2(quiet, 2);
    try {
      f();
    } catch (...) {
    }
    std::fflush(nullptr);
    _exit(steps_taken >= n ? 3 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL;
  return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

std::optional<std::string> as_unprivileged(const std::function<std::string()>& f) {
  if (::geteuid() != 0) return f();
  const passwd* nobody = ::getpwnam("nobody");
  uid_t uid = nobody ? nobody->pw_uid : 65534;
  gid_t gid = nobody ? nobody->pw_gid : 65534;
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::geteuid() == 0) _exit(2);
    std::string result = f();
    bool sent = ::write(out[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    _exit(sent ? 0 : 1);
  }
  ::close(out[1]);
  std::string result;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return result;
}

int open_files() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) n += e.path().filename() != ".";
  return n;
}

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool writing_expected_output() {
  const char* v = std::getenv("KAVLIN_WRITE_EXPECTED");
  return v && *v && std::string(v) != "0";
}

void push_keys(Headless& h, std::string_view words) {
  constexpr std::string_view WAIT = "(wait)";
  while (!words.empty()) {
    std::size_t wait = words.find(WAIT);
    std::vector<key::Key> keys;
    std::string bad;
    if (!key::parse_words(words.substr(0, wait), keys, bad)) ADD_FAILURE() << "no key is called \"" << bad << '"';
    for (key::Key k : keys) push_key(h, k);
    if (wait == std::string_view::npos) break;
    push_pause(h, 1);
    words.remove_prefix(wait + WAIT.size());
  }
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
