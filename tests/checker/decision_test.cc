#include "checker/decision.h"

#include "test_support.h"

namespace {

TEST(Decision, LogLines) {
  const std::pair<int, const char*> cases[] = {
      {0, "[Teh] Ignored"},
      {1, "[Teh] ==> [The]"},
      {2, "[Teh] ==> [TehQQ]"},
      {3, "[Teh] Ignored All"},
      {4, "[Teh] ==> [The], All occurrences"},
      {5, "[Teh] ==> [TehQQ], All occurrences"},
      {6, "[Teh] --> \".kavlin.dic\""},
      {7, "[Teh] --> \"p%s.dic\""},
      {10, "[Teh] ==> [The] --> \".kavlin.dic\""},
      {11, "[Teh] ==> [The] --> \"p%s.dic\""},
      {13, "[Teh] ==> [The] --> \".kavlin.dic\", All occurrences"},
      {14, "[Teh] ==> [The] --> \"p%s.dic\", All occurrences"},
      {20, "[Teh] ==> [The], [the] --> \".kavlin.dic\""},
      {21, "[Teh] ==> [The], [the] --> \"p%s.dic\""},
      {23, "[Teh] ==> [The], [the] --> \".kavlin.dic\", All occurrences"},
      {24, "[Teh] ==> [The], [the] --> \"p%s.dic\", All occurrences"},
      {15, ""}, {16, ""}, {17, ""}, {8, ""}, {-1, ""}, {25, ""},
  };
  for (auto [code, line] : cases) EXPECT_EQ(log_text(code, "Teh", "The", "the", ".kavlin.dic", "p%s.dic"), line) << code;
  EXPECT_EQ(log_text(7, "w", "", "", ".kavlin.dic", std::string(600, 'd')).size(), 511u);  // cut as the message buffer cuts
}

// The codes a decision turns into keep what it does and add what they say.
TEST(Decision, DerivedCodesAgreeWithTheirOrigin) {
  for (int code = 0; code < DECISION_CODES; ++code) {
    const DecisionRule& r = decision_rule(code);
    if (!r.used) continue;
    for (auto [to, kind] : {std::pair{r.adding_user, EntryKind::user}, {r.adding_file, EntryKind::file}}) {
      if (to < 0) continue;
      EXPECT_EQ(decision_rule(to).puts, r.puts) << code;
      EXPECT_EQ(decision_rule(to).later, r.later) << code;
      EXPECT_EQ(decision_rule(to).adds, Adds::replacement) << code;
      EXPECT_EQ(decision_rule(to).dictionary, kind) << code;
    }
    if (r.as_form >= 0 && r.as_form != code) {
      EXPECT_EQ(decision_rule(r.as_form).dictionary, r.dictionary) << code;
      EXPECT_EQ(decision_rule(r.as_form).adds, Adds::form) << code;
    }
    if (r.later >= 0) {
      EXPECT_TRUE(r.all) << code;
      EXPECT_TRUE(decision_rule(r.later).automatic) << code;
      EXPECT_EQ(decision_rule(r.later).puts, r.puts) << code;
    }
  }
}

TEST(Decision, WhatUndoTakesOutOfTheDictionaries) {
  EXPECT_EQ(added_text(3, "Teh", "", ""), "Teh");
  EXPECT_EQ(added_text(6, "Teh", "", ""), "Teh");
  EXPECT_EQ(added_text(7, "NASA", "", "Nasa"), "Nasa");
  EXPECT_EQ(added_text(13, "Teh", "The", ""), "The");
  EXPECT_EQ(added_text(21, "Teh", "The", "the"), "the");
  EXPECT_EQ(added_text(4, "Teh", "The", ""), "");
}

}  // namespace
