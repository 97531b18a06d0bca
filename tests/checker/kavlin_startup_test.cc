// kavlin's start-up as its users meet it, until the screen takes over.
#include <filesystem>
#include <sys/stat.h>

#include "run_program.h"
#include "test_support.h"

namespace {

struct KavlinStartup : testing::Test {
  TempDir dir;
  RunResult run(std::vector<std::string> args, const std::string& input = "") {
    return run_program(KAVLIN_BIN, args, dir.path, input);
  }
};

TEST_F(KavlinStartup, WithoutATerminalNothingIsTouched) {
  write_file(dir.file("a.txt"), "some text\n");
  auto r = run({"a.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("standard input is not a terminal"), std::string::npos);
  EXPECT_EQ(read_file(dir.file("a.txt")), "some text\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file(".a.txt.kavlin-tmp")));
}

TEST_F(KavlinStartup, BackupQuestionForABakFile) {
  write_file(dir.file("old.bak"), "text\n");
  auto no = run({"old.bak"}, "n\n");
  EXPECT_EQ(no.status, 0);
  EXPECT_NE(no.out.find("There'll be no backup file since the input file has extension \".bak\""), std::string::npos);
  EXPECT_EQ(no.err, "");
  auto yes = run({"old.bak"}, "Y\n");
  EXPECT_NE(yes.err.find("not a terminal"), std::string::npos);  // on to the screen
}

TEST_F(KavlinStartup, Refusals) {
  write_file(dir.file("w.DIC"), "word\n");
  EXPECT_EQ(run({"w.DIC"}).status, 1);
  EXPECT_EQ(run({"missing.txt"}).status, 1);
  EXPECT_EQ(run({"-len", "1", "a.txt"}).status, 2);
}

// A NUL byte anywhere refuses the file as in its first kilobyte; a pipe
// is refused at once, never waited on; neither is touched.
TEST_F(KavlinStartup, BinaryFilesAndPipesAreRefusedAtOnce) {
  std::string text(2 << 20, 'a');
  for (std::size_t i = 79; i < text.size(); i += 80) text[i] = '\n';
  for (std::size_t at : {std::size_t{1025}, text.size() - 3}) {
    std::string bytes = text;
    bytes[at] = '\0';
    write_file(dir.file("nul.txt"), bytes);
    auto r = run({"nul.txt"});
    EXPECT_EQ(r.status, 1) << at;
    EXPECT_NE(r.err.find("\"nul.txt\" is not a text file (a NUL byte at offset " + std::to_string(at) + ")."),
              std::string::npos) << r.err;
    EXPECT_EQ(read_file(dir.file("nul.txt")), bytes);
    EXPECT_FALSE(std::filesystem::exists(dir.file(".nul.txt.kavlin-tmp")));
  }
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  auto r = run({"fifo"});  // with no writer, an open for reading would wait for ever
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("\"fifo\" is not a regular file"), std::string::npos) << r.err;
}

// GNU conventions: help and version on standard output with status 0, a
// wrong command line on standard error with status 2. Without a terminal
// the help screen's text is printed.
TEST_F(KavlinStartup, HelpVersionAndUsage) {
  for (const char* help : {"--help", "-h", "?"}) {
    auto r = run({help});
    EXPECT_EQ(r.status, 0) << help;
    EXPECT_TRUE(r.out.starts_with("kavlin, an interactive spelling checker")) << help << ": " << r.out.substr(0, 80);
    EXPECT_NE(r.out.find("\nCommand line\n"), std::string::npos) << help;
    EXPECT_EQ(r.out.find('\x12'), std::string::npos);  // no emphasis markers
    EXPECT_EQ(r.err, "") << help;
  }
  auto v = run({"--version"});
  EXPECT_EQ(v.status, 0);
  EXPECT_TRUE(v.out.starts_with("kavlin ")) << v.out;
  EXPECT_EQ(v.err, "");
  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{"--frobnicate", "a.txt"}, "kavlin: unknown option --frobnicate\nTry 'kavlin --help' for more information.\n"},
      {{"a.txt", "b.txt"}, "kavlin: one file at a time: \"a.txt\" and \"b.txt\" were named\n"},
      {{}, "Usage: kavlin [-options...] <filename>\n"},
  };
  for (const auto& [args, said] : bad) {
    auto u = run(args);
    EXPECT_EQ(u.status, 2);
    EXPECT_EQ(u.out, "");
    EXPECT_TRUE(u.err.starts_with(said)) << u.err;
  }
}

}  // namespace
