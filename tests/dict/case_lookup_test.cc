/*
 * Checks that a word is found in whichever capitalisation its letters allow, and that the buffer
 * holding it comes back unchanged. The table is filled once per test with words in fixed case,
 * then `check` runs each spelling through a private copy.
 */
#include "dict/case_lookup.h"

#include "dict/edit.h"
#include "test_support.h"

namespace {

struct CaseLookup : testing::Test {
  ThrowingExit exit_throws;
  DictTable t{kavlin_profile};
  void SetUp() override {
    // The literal is split because a hex escape would otherwise swallow the b and c after it.
    for (const char* w : {"the", "Paris", "McDonald", "\x8E" "bc"}) add_entry(t, w, EntryKind::extra);
  }
  bool check(const char* word) {
    std::string w = word;
    bool found = check_word_case(t, w.data(), static_cast<int>(w.size()));
    EXPECT_EQ(w, word) << "the word was not restored";
    return found;
  }
};

TEST_F(CaseLookup, VariantsThePatternAllows) {
  const std::pair<const char*, bool> cases[] = {
      {"the", true}, {"The", true}, {"THE", true}, {"tHE", false}, {"Paris", true}, {"PARIS", true},
      {"paris", false}, {"McDonald", true}, {"MCDONALD", false}, {"mcdonald", false},
      {"\x8E" "bc", true}, {"\x84" "bc", false},  // accented capitals are never case-changed
  };
  for (auto [word, found] : cases) EXPECT_EQ(check(word), found) << word;
}

TEST_F(CaseLookup, WordIsRestoredWhenCapitalsLieBeyondTheExaminedBytes) {
  std::string w = "THe";
  // Only T and H are examined, so the small e does not spoil the all-capitals pattern.
  EXPECT_EQ(case_pattern(w.c_str(), 2), CASE_ALL_CAPS);
  EXPECT_TRUE(check_word_case(t, w.data(), 2));
  EXPECT_EQ(w, "THe");
}

}  // namespace
