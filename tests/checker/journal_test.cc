#include "checker/journal.h"

#include "checker/line_ring.h"
#include "checker/output_file.h"
#include "test_support.h"

namespace {

TEST(Journal, DecisionTextsReadBack) {
  struct Case {
    DecisionCode code;
    std::string first, second, text;
  };
  const Case cases[] = {
      {DEC_IGNORE, "", "", "000000"},
      {DEC_REPLACE_ALL, "The", "", "0403The00"},
      {DEC_MARK_ALL, "TehQQ", "", "0505TehQQ00"},
      {DEC_REPLACE_ADD_USER_FORM, "Paris", "paris", "2005Paris05paris"},
  };
  for (const Case& c : cases) {
    std::string d = format_decision(c.code, c.first, c.second);
    EXPECT_EQ(d, c.text);
    EXPECT_EQ(decision_code(d), c.code);
    EXPECT_EQ(decision_first(d), c.first);
    EXPECT_EQ(decision_second(d), c.second);
  }
}

TEST(Journal, TextChangingCodes) {
  for (DecisionCode code : {DEC_IGNORE, DEC_IGNORE_ALL, DEC_ADD_USER, DEC_ADD_FILE, DEC_KNOWN})
    EXPECT_FALSE(changes_text(code)) << code;
  for (DecisionCode code : {DEC_REPLACE, DEC_MARK, DEC_REPLACE_ALL, DEC_MARK_ALL, DEC_REPLACE_ADD_USER, DEC_REPLACE_ADD_FILE,
                   DEC_REPLACE_ALL_ADD_USER, DEC_REPLACE_ALL_ADD_FILE, DEC_REPLACED_AGAIN, DEC_MARKED_AGAIN,
                   DEC_REPLACE_ADD_USER_FORM, DEC_REPLACE_ADD_FILE_FORM, DEC_REPLACE_ALL_ADD_USER_FORM,
                   DEC_REPLACE_ALL_ADD_FILE_FORM})
    EXPECT_TRUE(changes_text(code)) << code;
}

TEST(Journal, WrapsAfterFourHundredEntriesDroppingTheOldest) {
  auto j = std::make_unique<Journal>();
  for (int i = 0; i <= JOURNAL_SIZE; ++i) {
    std::string w = "w";
    w += std::to_string(i);
    record_spot(*j, i % 7, i, w.c_str());
  }
  EXPECT_EQ(j->newest, 0);
  EXPECT_EQ(j->oldest, 1);
  EXPECT_EQ(j->entries[j->newest].spot.word, "w400");
  EXPECT_EQ(j->entries[j->oldest].spot.word, "w1");
  record_decision(*j, DEC_REPLACE_ALL, "The", "");
  EXPECT_EQ(*j->entries[0].decision, "0403The00");
  EXPECT_EQ(j->counts.replaced, 1);
}

TEST(Journal, EntriesLeaveWithTheirLine) {
  auto j = std::make_unique<Journal>();
  record_spot(*j, 3, 0, "aa");
  record_spot(*j, 3, 5, "bb");
  record_spot(*j, 4, 0, "cc");
  drop_entries_on_line(*j, 3);
  EXPECT_EQ(j->oldest, j->newest);
  EXPECT_EQ(j->entries[j->oldest].spot.word, "cc");
  drop_entries_on_line(*j, 4);
  EXPECT_TRUE(journal_empty(*j));
}

// Eviction by bytes and by slots, writing the lines out in order.
TEST(LineRing, EvictsByBudgetAndBySlots) {
  ThrowingExit exit_throws;
  TempDir dir;
  write_file(dir.file("in"), "");
  struct Case {
    std::int64_t budget;
    int slots;
    int kept;
  };
  const Case cases[] = {{100, 10, 5}, {8, 10, 2}, {100, 3, 3}, {2, 10, 1}};
  for (const Case& c : cases) {
    LineRing r;
    auto j = std::make_unique<Journal>();
    OutputFile out;
    open_output(out, dir.file("in"), false);
    init_line_ring(r, c.budget, c.slots);
    for (int i = 0; i < 5; ++i) {
      int slot = keep_line(r, *j, out, TextLine{"abcd", "", {}, LineEnd::lf, 0, ""});
      record_spot(*j, slot, 0, "abcd");
    }
    EXPECT_EQ(kept_lines_through(r, r.newest), c.kept) << c.budget << " " << c.slots;
    EXPECT_EQ(r.kept_bytes, 4 * c.kept);
    EXPECT_EQ(j->entries[j->oldest].spot.line, r.oldest);
    std::string written;
    for (int i = c.kept; i < 5; ++i) written += "abcd\n";
    EXPECT_EQ(out.pending, written);
    discard_output(out);
  }
}

}  // namespace
