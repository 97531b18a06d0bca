// Manual pages and commit messages go back as they came but for the
// decided words: requests, escapes, options and git's lines keep every
// byte, and a word broken by an escape is asked and replaced whole.
#include "checker/driver.h"
#include "check_fixture.h"
#include "dict/edit.h"

namespace {

using ManMailWriteBack = CheckFixture;

TEST_F(ManMailWriteBack, EveryByteOutsideTheDecidedWordsStays) {
  struct Case {
    Format format;
    std::string in, out;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {Format::man,
       ".TH A 1\n.\\\" teh\n.SH NAME\na \\- a teh tool\n.B teh\n\\fBteh\\fR, \\fIt\\fReh, \\-teh and grep(1)\n",
       ".TH A 1\n.\\\" teh\n.SH NAME\na \\- a the tool\n.B the\n\\fBthe\\fR, \\fIthe, \\-teh and grep(1)\n",
       {"teh", "teh", "teh", "t\\fReh"}},
      {Format::commit, "Fix teh bug\n\n# teh\nteh body\n# ------------------------ >8 ------------------------\nteh\n",
       "Fix the bug\n\n# teh\nthe body\n# ------------------------ >8 ------------------------\nteh\n",
       {"teh", "teh"}},
  };
  for (const char* w : {"NAME", "tool", "and", "Fix", "bug", "body"}) add_entry(*dict, w, EntryKind::base);
  for (const Case& c : cases) {
    run = std::make_unique<CheckRun>();
    run->doc.format = c.format;
    script.rules = {{"teh", decided(DEC_REPLACE, "the")}};
    script.asked.clear();
    EXPECT_EQ(check(c.in), RunEnd::written) << c.in;
    EXPECT_EQ(read_file(input), c.out) << c.in;
    EXPECT_EQ(script.asked, c.asked) << c.in;
  }
}

}  // namespace
