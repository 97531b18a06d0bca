// dictool as its users run it: its command line, and build on word lists in
// either encoding.
#include "base/version.h"
#include "suggest/commonness.h"
#include "run_program.h"
#include "test_support.h"

namespace {

// A UTF-8 word list goes in as code page 437; words with a letter the code
// page lacks are left out and counted. A code page 437 list is read as it is.
// Either way the list comes out in UTF-8.
TEST(Dictool, BuildsFromAUtf8WordList) {
  TempDir dir;
  write_file(dir.file("u.txt"), "caf\xC3\xA9\nna\xC3\xAFve\r\n\xC5\x92uvre\nisn\xE2\x80\x99t\nword\n");
  write_file(dir.file("c.txt"), "caf\x82\nword\n");
  for (const char* list : {"u.txt", "c.txt"}) {
    RunResult built = run_program(DICTOOL_BIN, {"build", list, "out.dic"}, dir.path);
    ASSERT_EQ(built.status, 0) << built.err;
    RunResult listed = run_program(DICTOOL_BIN, {"list", "out.dic"}, dir.path);
    EXPECT_EQ(escaped(listed.out), escaped(list[0] == 'u' ? "caf\xC3\xA9\nisn't\nna\xC3\xAFve\nword\n" : "caf\xC3\xA9\nword\n"));
  }
  EXPECT_NE(run_program(DICTOOL_BIN, {"build", "u.txt", "out.dic"}, dir.path).out.find("left out 1 with letters"),
            std::string::npos);
}

// A word list given where a dictionary belongs is said to be one, in the
// words every program uses.
TEST(Dictool, AWordListIsNoDictionary) {
  TempDir dir;
  write_file(dir.file("w.txt"), "cat\ndog\n");
  RunResult r = run_program(DICTOOL_BIN, {"verify", "w.txt"}, dir.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find("\"w.txt\" is a word list, not a dictionary."), std::string::npos) << r.out << r.err;
}

// Grades from several files make one commonness file; a word in two keeps
// the lower level, and a bad level names its file and line.
TEST(Dictool, GradesFromSeveralFiles) {
  TempDir dir;
  write_file(dir.file("levels.txt"), "# sizes\n=10\nthe\ntie\n=50\nzebra\n");
  write_file(dir.file("finer.txt"), "=1\nthe\n");
  write_file(dir.file("bad.txt"), "=1\nthe\n=0\n");
  RunResult r = run_program(DICTOOL_BIN, {"grades", "levels.txt", "finer.txt", "out.cmn"}, dir.path);
  ASSERT_EQ(r.status, 0) << r.err;
  Commonness c;
  std::string problem;
  ASSERT_TRUE(load_commonness(c, dir.file("out.cmn"), problem)) << problem;
  EXPECT_EQ(grade_of(c, "the"), 1);
  EXPECT_EQ(grade_of(c, "tie"), 10);
  EXPECT_EQ(grade_of(c, "zebra"), 50);
  r = run_program(DICTOOL_BIN, {"grades", "levels.txt", "bad.txt", "out.cmn"}, dir.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find("bad.txt, line 3"), std::string::npos) << r.out << r.err;
}

// GNU conventions for help, version and mistakes.
TEST(Dictool, HelpVersionAndUsage) {
  TempDir dir;
  for (const char* help : {"--help", "-h"}) {
    RunResult r = run_program(DICTOOL_BIN, {help}, dir.path);
    EXPECT_EQ(r.status, 0) << help;
    EXPECT_TRUE(r.out.starts_with("usage: dictool build ")) << r.out;
    EXPECT_EQ(r.err, "");
  }
  RunResult v = run_program(DICTOOL_BIN, {"--version"}, dir.path);
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out, std::string("dictool (kavlin) ") + PROGRAM_VERSION + "\n");
  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{}, "usage: dictool "},
      {{"--frobnicate"}, "dictool: unknown command --frobnicate\n"},
      {{"list"}, "dictool: list takes DIC [OUT]\n"},
      {{"verify", "a", "b"}, "dictool: verify takes DIC\n"},
  };
  for (const auto& [args, said] : bad) {
    RunResult u = run_program(DICTOOL_BIN, args, dir.path);
    EXPECT_EQ(u.status, 2) << testing::PrintToString(args);
    EXPECT_EQ(u.out, "");
    EXPECT_TRUE(u.err.starts_with(said)) << u.err;
  }
}

}  // namespace
