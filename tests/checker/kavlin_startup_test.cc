// kavlin's start-up as its users meet it, until the screen takes over.
#include <filesystem>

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
  for (std::vector<std::string> bad : {std::vector<std::string>{"--frobnicate", "a.txt"}, {}, {"a.txt", "b.txt"}}) {
    auto u = run(bad);
    EXPECT_EQ(u.status, 2);
    EXPECT_EQ(u.out, "");
    EXPECT_TRUE(u.err.starts_with("\nUsage: kavlin [-options...] <filename>\n")) << u.err;
  }
}

}  // namespace
