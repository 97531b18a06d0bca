#pragma once

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/fault.h"
#include "base/profile.h"
#include "platform/exit.h"
#include "dict/table.h"

// Fatal errors throw this in tests instead of ending the process.
struct FatalExit : std::runtime_error {
  int status;
  explicit FatalExit(int s) : std::runtime_error("program exit"), status(s) {}
};

// Installs the throwing exit for the lifetime of the guard.
struct ThrowingExit {
  ThrowingExit();
  ~ThrowingExit();
  ExitHandler old;
};

// A bucket string written as bytes, for building and checking buckets.
using Bytes = std::vector<unsigned char>;
Bytes bucket_bytes(const DictTable& t, int slot);
void put_bucket(DictTable& t, const Bytes& bytes);  // slot from the first stem

std::string hex(const Bytes& b);

// Bytes as readable text for failure messages: printable ASCII as it is,
// Esc as \e, anything else as \xNN.
std::string escaped(const std::string& bytes);

// "\r\n!*** ERROR ***! msg\r\n\r\n" -> "msg"
std::string strip_error_frame(const std::string& console);

// A fresh temporary directory, removed with its files afterwards.
struct TempDir {
  TempDir();
  ~TempDir();
  std::string path;
  std::string file(const std::string& name) const { return path + "/" + name; }
};

// Another working directory while the guard lives, so that only a test's
// own files are found there.
struct InDirectory {
  explicit InDirectory(const std::string& dir);
  ~InDirectory();
  std::string saved;
};

// A temporary directory that is the current one while the guard lives.
struct InTempDir : TempDir {
  InDirectory in{path};
};

// An environment variable set (or, with nullptr, unset) while the guard
// lives.
struct ScopedEnv {
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  std::string name, saved;
  bool was_set;
};

// A 20,000-character line of the two-letter word `filler` with an unknown
// four-letter word across every 513th column ("qzab" at columns 511 to
// 514, "qzac" at 1024 to 1027, ...), the size of a fixed line buffer; the
// unknown words in order go to `words`.
std::string long_line(const std::string& filler, std::vector<std::string>& words);

// Root may write anything, so permission cases drop to nobody for a while
// (the files they look at must be reachable for nobody).
struct AsOrdinaryUser {
  AsOrdinaryUser();
  ~AsOrdinaryUser();
  bool switched = false;
};

struct Headless;

// Queues the keys of a line of key words (key::parse_words) for the
// headless back end. The word "(wait)" lets the program finish its work
// before the next key (a key typed while it makes the candidates is lost);
// a word that names nothing fails the test.
void push_keys(Headless& h, std::string_view words);

void write_file(const std::string& path, const std::string& bytes);

// KAVLIN_WRITE_EXPECTED set (and not 0): tests of stored output store what
// the code gives now instead of comparing with it.
bool writing_expected_output();
std::string read_file(const std::string& path);

// The lines of a text, without their line feeds (a last line without one too).
std::vector<std::string> lines_of(const std::string& text);

// The message of a fault a loader handed back; "" for none.
inline std::string message_of(const std::optional<Fault>& fault) { return fault ? fault->message : ""; }

// Runs `f` expecting a fatal error; returns the message zerror printed
// ("" when `f` returned normally).
template <class F>
std::string fatal_message(F f) {
  testing::internal::CaptureStderr();
  try {
    f();
  } catch (const FatalExit&) {
    return strip_error_frame(testing::internal::GetCapturedStderr());
  }
  testing::internal::GetCapturedStderr();
  return "";
}

// Fault injection at the file steps (platform/file_steps.h): `f` runs in a
// child process in which the n-th step (from 1) is either never reached
// (the process is killed with SIGKILL right before it) or fails with
// `error`. True when the child got as far as step n; false when `f` was
// done in fewer steps. The files are then there for the parent to look at.
enum class StepFault { kill, fail };
bool fault_at_step(int n, StepFault fault, const std::function<void()>& f, int error = EIO);

// Runs `f` where file permissions bind it: in-process for an ordinary
// user; as root, in a child process that has become "nobody" (nullopt
// when it could not). What `f` returns comes back from the child.
std::optional<std::string> as_unprivileged(const std::function<std::string()>& f);

// How many files the process has open: more after a refusal than before
// means it left one open.
int open_files();

// The names in a directory, sorted.
std::vector<std::string> names_in(const std::string& dir);
