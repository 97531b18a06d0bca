#include "checker/decision.h"

#include "test_support.h"

namespace {

TEST(Decision, LogLines) {
  const std::pair<DecisionCode, const char*> cases[] = {
      {DEC_IGNORE, "[Teh] Ignored"},
      {DEC_REPLACE, "[Teh] ==> [The]"},
      {DEC_MARK, "[Teh] ==> [TehQQ]"},
      {DEC_IGNORE_ALL, "[Teh] Ignored All"},
      {DEC_REPLACE_ALL, "[Teh] ==> [The], All occurrences"},
      {DEC_MARK_ALL, "[Teh] ==> [TehQQ], All occurrences"},
      {DEC_ADD_USER, "[Teh] --> \".kavlin.dic\""},
      {DEC_ADD_FILE, "[Teh] --> \"p%s.dic\""},
      {DEC_REPLACE_ADD_USER, "[Teh] ==> [The] --> \".kavlin.dic\""},
      {DEC_REPLACE_ADD_FILE, "[Teh] ==> [The] --> \"p%s.dic\""},
      {DEC_REPLACE_ALL_ADD_USER, "[Teh] ==> [The] --> \".kavlin.dic\", All occurrences"},
      {DEC_REPLACE_ALL_ADD_FILE, "[Teh] ==> [The] --> \"p%s.dic\", All occurrences"},
      {DEC_REPLACE_ADD_USER_FORM, "[Teh] ==> [The], [the] --> \".kavlin.dic\""},
      {DEC_REPLACE_ADD_FILE_FORM, "[Teh] ==> [The], [the] --> \"p%s.dic\""},
      {DEC_REPLACE_ALL_ADD_USER_FORM, "[Teh] ==> [The], [the] --> \".kavlin.dic\", All occurrences"},
      {DEC_REPLACE_ALL_ADD_FILE_FORM, "[Teh] ==> [The], [the] --> \"p%s.dic\", All occurrences"},
      {DEC_KNOWN, ""}, {DEC_REPLACED_AGAIN, ""}, {DEC_MARKED_AGAIN, ""},
      {DecisionCode{8}, ""}, {DEC_NONE, ""}, {DECISION_CODES, ""},  // unused, and out of range
  };
  for (auto [code, line] : cases) EXPECT_EQ(log_text(code, "Teh", "The", "the", ".kavlin.dic", "p%s.dic"), line) << code;
  // cut as the message buffer cuts
  EXPECT_EQ(log_text(DEC_ADD_FILE, "w", "", "", ".kavlin.dic", std::string(600, 'd')).size(), 511u);
}

// The codes a decision turns into keep what it does and add what they say.
TEST(Decision, DerivedCodesAgreeWithTheirOrigin) {
  for (int c = 0; c < DECISION_CODES; ++c) {
    const DecisionCode code{c};
    const DecisionRule& r = decision_rule(code);
    if (!r.used) continue;
    for (auto [to, kind] : {std::pair{r.adding_user, EntryKind::user}, {r.adding_file, EntryKind::file}}) {
      if (to == DEC_NONE) continue;
      EXPECT_EQ(decision_rule(to).puts, r.puts) << code;
      EXPECT_EQ(decision_rule(to).later, r.later) << code;
      EXPECT_EQ(decision_rule(to).adds, Adds::replacement) << code;
      EXPECT_EQ(decision_rule(to).dictionary, kind) << code;
    }
    if (r.as_form != DEC_NONE && r.as_form != code) {
      EXPECT_EQ(decision_rule(r.as_form).dictionary, r.dictionary) << code;
      EXPECT_EQ(decision_rule(r.as_form).adds, Adds::form) << code;
    }
    if (r.later != DEC_NONE) {
      EXPECT_TRUE(r.all) << code;
      EXPECT_TRUE(decision_rule(r.later).automatic) << code;
      EXPECT_EQ(decision_rule(r.later).puts, r.puts) << code;
    }
  }
}

TEST(Decision, WhatUndoTakesOutOfTheDictionaries) {
  EXPECT_EQ(added_text(DEC_IGNORE_ALL, "Teh", "", ""), "Teh");
  EXPECT_EQ(added_text(DEC_ADD_USER, "Teh", "", ""), "Teh");
  EXPECT_EQ(added_text(DEC_ADD_FILE, "NASA", "", "Nasa"), "Nasa");
  EXPECT_EQ(added_text(DEC_REPLACE_ALL_ADD_USER, "Teh", "The", ""), "The");
  EXPECT_EQ(added_text(DEC_REPLACE_ADD_FILE_FORM, "Teh", "The", "the"), "the");
  EXPECT_EQ(added_text(DEC_REPLACE_ALL, "Teh", "The", ""), "");
}

}  // namespace
