// kavlist -a, -l and -v as editors run them: the banner, the options, the
// user dictionary, and a client that waits for every answer.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "run_program.h"
#include "test_support.h"

namespace {

const std::string BANNER = "@(#) International Ispell Version 3.1.20 (but really kavlist 0.1.0)\n";

// The answer with each result line as "? WORD OFFSET", whatever the
// candidates: what the protocol fixes, while the ranking may change.
std::string shape(const std::string& answer) {
  std::string out;
  std::size_t from = 0;
  while (from < answer.size()) {
    std::size_t end = answer.find('\n', from);
    if (end == std::string::npos) end = answer.size();
    std::string line = answer.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && (line[0] == '&' || line[0] == '#')) {
      std::size_t w = line.find(' ', 2);
      std::string word = line.substr(2, w - 2), rest = line.substr(w + 1);
      if (line[0] == '&') rest = rest.substr(rest.find(' ') + 1);
      line = "? " + word + " " + rest.substr(0, rest.find(':'));
    }
    out += line + "\n";
  }
  return out;
}

struct KavlistPipe : testing::Test {
  TempDir dir;
  RunResult run(std::vector<std::string> args, const std::string& input = "") {
    return run_program(KAVLIST_BIN, args, dir.path, input);
  }
};

TEST_F(KavlistPipe, BannerFirstThenOneBlockALine) {
  auto r = run({"-a"}, "^the qzxqv\n^\n!\n^the qzxqv\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(shape(r.out), BANNER + "*\n? qzxqv 5\n\n\n? qzxqv 5\n\n");
  // The checker's own candidates, best first.
  auto c = run({"-a"}, "^Teh wrld\n");
  EXPECT_EQ(c.out.rfind(BANNER + "& Teh ", 0), 0u) << c.out;
  EXPECT_NE(c.out.find(" 1: The, "), std::string::npos) << c.out;
  EXPECT_NE(c.out.find("\n& wrld 16 5: world, "), std::string::npos) << c.out;
}

// A word with an apostrophe between letters is answered whole, with
// candidates for the whole word.
TEST_F(KavlistPipe, AWordWithAnApostropheIsAnsweredWhole) {
  auto r = run({"-a"}, "^do'nt should'nt would't don't o'clock\n");
  EXPECT_EQ(shape(r.out), BANNER + "? do'nt 1\n? should'nt 7\n? would't 17\n*\n*\n\n");
  for (const char* answer : {"& do'nt 16 1: don't, ", "& should'nt 16 7: shouldn't, ", "& would't 16 17: wouldn't, "})
    EXPECT_NE(r.out.find(answer), std::string::npos) << answer << "\n" << r.out;
}

TEST_F(KavlistPipe, VersionLine) {
  for (const char* v : {"-v", "-vv"}) {
    auto r = run({v});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, BANNER);
  }
}

TEST_F(KavlistPipe, RefusedStarts) {
  auto missing = run({"-a", "-d", "nosuch.dic"}, "^the\n");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");  // no banner: the client sees the failure
  EXPECT_NE(missing.err.find("nosuch.dic"), std::string::npos) << missing.err;
  write_file(dir.file("bad.dic"), "good\nb@d\n");
  auto bad = run({"-a", "-p", "bad.dic"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  auto wrong = run({"-a", "-q"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("unknown option \"-q\"\nUsage: kavlist -a"), std::string::npos) << wrong.err;
  // An answer that cannot be written ends the session, said.
  auto full = run_program("/bin/sh", {"-c", std::string(KAVLIST_BIN) + " -a > /dev/full"}, dir.path, "^the\n");
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("kavlist: can't write to standard output: No space left on device"), std::string::npos)
      << full.err;
}

TEST_F(KavlistPipe, ListMode) {
  auto r = run({"-l", "-d", "english"}, "The wrld is\nteh end.\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "wrld\nteh\n");
  // A base dictionary by its file name.
  write_file(dir.file("words.txt"), "the\nwrld\nis\n");
  ASSERT_EQ(run_program(DICTOOL_BIN, {"build", "words.txt", "small.dic"}, dir.path).status, 0);
  EXPECT_EQ(run({"-l", "-d", "small.dic"}, "The wrld is not\n").out, "not\n");
  // The bundled dictionaries by the names clients give them.
  const std::string spellings = "colour color analyse analyze\n";
  EXPECT_EQ(run({"-l", "-d", "en_US"}, spellings).out, "colour\nanalyse\n");
  EXPECT_EQ(run({"-l", "-d", "en_GB"}, spellings).out, "color\nanalyze\n");
  EXPECT_EQ(shape(run({"-a", "-d", "british"}, "^colour color\n").out), BANNER + "*\n? color 8\n\n");
  // LaTeX runs across lines here, as in a file, and says nothing on stderr.
  auto t = run({"-l", "-t"}, "\\cite{qzxqv,\nqzxqw} wrld $x\n\n");
  EXPECT_EQ(t.out, "wrld\n");
  EXPECT_EQ(t.err, "");
}

TEST_F(KavlistPipe, TheUserDictionaryIsSavedAtTheEndOfInput) {
  auto r = run({"-a", "-p", dir.file("mine.dic")}, "*qzxqv\n@qzxqw\n^qzxqv qzxqw");  // the last line has no line end
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, BANNER + "*\n*\n\n");
  EXPECT_EQ(read_file(dir.file("mine.dic")), "qzxqv\n");
  EXPECT_EQ(run({"-l", "-p", dir.file("mine.dic")}, "qzxqv qzxqw\n").out, "qzxqw\n");
  // Without -p, the user dictionary kavlin uses.
  run({"-a"}, "*qzxqx\n");
  EXPECT_EQ(run({"-l"}, "qzxqx\n").out, "");
  EXPECT_NE(read_file(std::string(std::getenv("KAVLIN_DIR")) + "/.kavlin.dic").find("qzxqx\n"), std::string::npos);
}

// A user dictionary that cannot be written is said once, before the
// banner, and the session goes on; a word added then cannot be kept.
TEST_F(KavlistPipe, AnUnwritableUserDictionaryIsAWarning) {
  // A folder that is not there takes no file, whoever asks (the tests may
  // run as root, whom permissions do not stop).
  const std::string user = dir.file("gone/mine.dic");
  RunResult r = run({"-a", "-p", user}, "^qzxqv\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(shape(r.out), BANNER + "? qzxqv 1\n\n");
  EXPECT_EQ(r.err, "kavlist: warning: \"" + user +
                       "\" can't be written (No such file or directory): the words added are kept for this session "
                       "only\n");
}

TEST_F(KavlistPipe, TheEncodingOfTheLines) {
  const std::string latin1 = "^caf\xE9 na\xEFv\n", utf8 = "^caf\xC3\xA9 na\xC3\xAFv\n";
  const std::string in_latin1 = BANNER + "*\n? na\xEFv 6\n\n", in_utf8 = BANNER + "*\n? na\xC3\xAFv 6\n\n";
  EXPECT_EQ(escaped(shape(run({"-a", "-i", "ISO-8859-1"}, latin1).out)), escaped(in_latin1));
  EXPECT_EQ(escaped(shape(run({"-a", "--encoding=utf-8"}, utf8).out)), escaped(in_utf8));
  {
    ScopedEnv lc("LC_ALL", "en_US.ISO-8859-1");
    EXPECT_EQ(escaped(shape(run({"-a"}, latin1).out)), escaped(in_latin1));
  }
  ScopedEnv lc("LC_ALL", "C.UTF-8");
  EXPECT_EQ(escaped(shape(run({"-a"}, utf8).out)), escaped(in_utf8));
}

// The client writes a line only once the answer to the last one has come,
// and # saves while the session goes on.
TEST_F(KavlistPipe, AnswersEachLineBeforeTheNextComes) {
  int to[2], from[2];
  ASSERT_EQ(::pipe(to), 0);
  ASSERT_EQ(::pipe(from), 0);
  std::string user = dir.file("mine.dic");
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(to[0], 0), ::dup2(from[1], 1);
    ::close(to[1]), ::close(from[0]);
    ::execl(KAVLIST_BIN, KAVLIST_BIN, "-a", "-p", user.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(to[0]), ::close(from[1]);
  std::string got;
  auto read_until = [&](const std::string& end) {
    while (got.size() < end.size() || got.compare(got.size() - end.size(), end.size(), end) != 0) {
      pollfd p{from[0], POLLIN, 0};
      if (::poll(&p, 1, 20000) <= 0) return false;
      char buf[256];
      ssize_t n = ::read(from[0], buf, sizeof buf);
      if (n <= 0) return false;
      got.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  };
  auto send = [&](const std::string& s) { return ::write(to[1], s.data(), s.size()) == static_cast<ssize_t>(s.size()); };
  EXPECT_TRUE(read_until(BANNER));  // before any input
  EXPECT_TRUE(send("^qzxqv\n"));
  EXPECT_TRUE(read_until("\n\n"));
  EXPECT_EQ(shape(got), BANNER + "? qzxqv 1\n\n");
  EXPECT_TRUE(send("*qzxqv\n#\n^qzxqv\n"));
  EXPECT_TRUE(read_until("*\n\n"));
  EXPECT_EQ(read_file(user), "qzxqv\n");  // saved with the session still running
  ::close(to[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(from[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
