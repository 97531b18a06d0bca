// kavlin itself, on a pseudo-terminal, killed with SIGKILL at random moments
// of a scripted session on a document of 100 KB: every time, the file is
// whole (as it was, or as the session ends it), and the next run resumes
// and ends in the very file an unbroken session with the same keys gives.
#include <algorithm>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <random>
#include <sys/wait.h>

#include "../platform/pty.h"
#include "checker/resume_journal.h"
#include "test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// About 100 KB of prose with 48 distinct unknown words spread through it.
std::string document() {
  const char* line = "The quick brown fox jumps over the lazy dog while the cat sleeps on the mat.\n";
  std::string text;
  for (int i = 0; i < 1300; ++i) {
    text += line;
    if (i % 27 == 13) {
      int k = i / 27;
      text += "A zqx" + std::string(1, static_cast<char>('a' + k / 26)) + static_cast<char>('a' + k % 26) + "vb is here.\n";
    }
  }
  return text;
}

// One key for each answer, in the order the words come: ignore, mark, and
// now and then Undo at a word and Undo in its box, after which the word
// before comes again and gets an answer of its own.
std::vector<std::string> answers(int words) {
  std::vector<std::string> keys;
  for (int w = 0; w < words; ++w) {
    keys.push_back(w % 3 == 1 ? "\x1bm" : " ");
    if (w % 11 == 5 && w + 1 < words) {
      keys.push_back("\x1bu");  // at the next word
      keys.push_back("\r");     // Undo
      keys.push_back("\x1bm");  // the word again: marked now
    }
  }
  return keys;
}

struct Kavlin {
  Pty pty;
  pid_t pid = -1;
  std::string seen;

  Kavlin(const std::string& dir, const std::string& file) {
    pid = ::fork();
    if (pid == 0) {
      ::setsid();
      ::ioctl(pty.slave, TIOCSCTTY, 0);
      ::dup2(pty.slave, 0), ::dup2(pty.slave, 1), ::dup2(pty.slave, 2);
      if (::chdir(dir.c_str()) != 0) ::_exit(127);
      ::setenv("HOME", dir.c_str(), 1);
      ::setenv("KAVLIN_DIR", dir.c_str(), 1);
      ::setenv("TERM", "xterm", 1);
      ::unsetenv("ESCDELAY");
      ::execl(KAVLIN_BIN, "kavlin", "-ud", "mine.dic", file.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  // Reads what it draws for up to `ms` (so that it never waits to draw).
  void drain(int ms) {
    Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
      pollfd p = {pty.master, POLLIN, 0};
      if (::poll(&p, 1, std::max(left, 0)) <= 0) return;
      char buf[8192];
      ssize_t n = ::read(pty.master, buf, sizeof buf);
      if (n <= 0) return;
      seen.append(buf, static_cast<std::size_t>(n));
      if (seen.size() > (1 << 20)) seen.erase(0, seen.size() - (1 << 16));
    }
  }
  bool wait_for(const std::string& text, int ms = 20000) {
    Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    while (seen.find(text) == std::string::npos) {
      if (Clock::now() > until || ended()) return false;
      drain(20);
    }
    return true;
  }
  bool ended() { return pid < 0 || ::waitpid(pid, &status, WNOHANG) == pid ? (pid = -1, true) : false; }
  // Its exit status once it ends, -1 when it does not within the time.
  int finish(int ms = 30000) {
    Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    while (!ended()) {
      if (Clock::now() > until) {
        kill();
        return -1;
      }
      drain(20);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void kill() {
    if (pid > 0) ::kill(pid, SIGKILL), ::waitpid(pid, &status, 0), pid = -1;
  }
  ~Kavlin() { kill(); }
  int status = 0;
};

constexpr int WORDS = 48;
constexpr char FIRST_WORD[] = "zqxaavb";  // on the screen: the session has begun

// Types the keys as fast as kavlin takes them.
void type_all(Kavlin& k, const std::vector<std::string>& keys, std::size_t from) {
  for (std::size_t i = from; i < keys.size(); ++i) {
    k.pty.type(keys[i]);
    k.drain(2);
  }
  k.pty.type("\r");  // Exit, on the statistics at the end
}

TEST(ResumeAfterKill, ThirtyKillsAtRandomMomentsEachResumeToTheSameFile) {
  TempDir dir;
  const std::string text = document(), path = dir.file("doc.txt");
  ASSERT_GT(text.size(), 100000u);
  const std::vector<std::string> keys = answers(WORDS);

  // The unbroken session, timed from the first word on the screen.
  write_file(path, text);
  write_file(dir.file("mine.dic"), "");
  double unbroken_ms;
  {
    Kavlin k(dir.path, "doc.txt");
    ASSERT_TRUE(k.wait_for(FIRST_WORD)) << k.seen.substr(0, 400);
    Clock::time_point start = Clock::now();
    type_all(k, keys, 0);
    ASSERT_EQ(k.finish(), 0);
    unbroken_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  const std::string expected = read_file(path);
  ASSERT_NE(expected, text);

  std::mt19937 random(20270104);
  int resumed = 0;  // kills that left answers to resume, not a start-up or the end
  for (int kill = 0; kill < 30; ++kill) {
    write_file(path, text);
    std::filesystem::remove(dir.file("doc.txt.bak"));
    // Mostly while the keys come (from the first word on the screen to a
    // little after the end), some while it starts.
    const bool starting = kill % 10 == 3;
    std::uniform_real_distribution<double> moment(0, starting ? 60 : unbroken_ms * 1.2);
    const double at = moment(random);
    {
      Kavlin k(dir.path, "doc.txt");
      if (!starting) {
        ASSERT_TRUE(k.wait_for(FIRST_WORD)) << kill;
      }
      Clock::time_point start = Clock::now();
      auto elapsed = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
      std::size_t i = 0;
      while (!starting && i < keys.size() && elapsed() < at) {
        k.pty.type(keys[i++]);
        k.drain(2);
      }
      if (!starting && i == keys.size()) k.pty.type("\r");
      k.drain(static_cast<int>(std::max(0.0, at - elapsed())));
      k.kill();
    }
    const std::string now = read_file(path);
    ASSERT_TRUE(now == text || now == expected) << "kill " << kill << " at " << at << " ms: the file is not whole";
    const std::string journal = dir.file(".doc.txt.kavlin-journal");
    if (now == expected) {
      // Killed after the session had ended: at most between the write-back
      // and the journal's removal, which leaves a journal of the old text.
      std::filesystem::remove(journal);
      continue;
    }

    JournalContents c = read_journal(journal);
    ASSERT_NE(c.status, JournalContents::Status::refused) << kill << ": " << c.why;
    Kavlin k(dir.path, "doc.txt");
    std::size_t from = 0;
    if (c.status == JournalContents::Status::usable && !c.records.empty()) {
      ASSERT_TRUE(k.wait_for("Resume?")) << kill;
      k.pty.type("\r");
      from = c.records.size();  // one record for each key
      ++resumed;
    } else {
      ASSERT_TRUE(k.wait_for(FIRST_WORD)) << kill;
    }
    type_all(k, keys, from);
    ASSERT_EQ(k.finish(), 0) << kill;
    EXPECT_EQ(read_file(path), expected) << "kill " << kill << " at " << at << " ms, " << from << " answers resumed";
    EXPECT_FALSE(std::filesystem::exists(journal)) << kill;
  }
  std::printf("the unbroken session took %.0f ms; %d of 30 kills left answers to resume\n", unbroken_ms, resumed);
  EXPECT_GE(resumed, 15);
}

}  // namespace
