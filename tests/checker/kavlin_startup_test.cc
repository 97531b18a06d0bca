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

}  // namespace
