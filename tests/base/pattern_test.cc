/*
 * Checks wildcard patterns made of *, ?, bracketed sets and backslash escapes: pattern_ok tells
 * whether one is well formed, pattern_match whether it covers a text from end to end, with or
 * without regard to case.
 */
#include "base/pattern.h"

#include "test_support.h"

namespace {

TEST(PatternOk, AcceptsWellFormedPatterns) {
  for (const char* p : {"", "*.tex", "a?", "\\*", "\\\\", "\\[x\\]", "[a-c]x", "[\\-]", "[a\\-]", "[\\[\\]\\\\]",
                        "[a-c\\-x]", "[a-\\]]", "[ab-de]", "[*?]", "[a]*[b]"})
    EXPECT_TRUE(pattern_ok(p)) << p;
  // The size limit from below: 253 letters and two brackets make 255 characters. The next test
  // adds one letter, and the pattern is refused.
  EXPECT_TRUE(pattern_ok("[" + std::string(253, 'a') + "]"));
}

TEST(PatternOk, RejectsMalformedPatterns) {
  for (const char* p : {"abc\\",    // lone backslash at the end
                        "\\-", "\\a",  // outside a set only * ? [ ] and \ may be escaped
                        "a]", "[a", "[]", "[]a]",
                        "[a-]",     // ends with a minus
                        "[-a]",     // starts with a range
                        "[a-c-e]",  // a range end opens no range
                        "[a--b]", "[a[b]", "[a\\x]", "[a\\]", "[a\\"})
    EXPECT_FALSE(pattern_ok(p)) << p;
  EXPECT_FALSE(pattern_ok("[" + std::string(254, 'a') + "]"));
}

struct MatchCase {
  const char* text;
  const char* pattern;
  bool fold;
  bool expected;
};

// A * that first takes too little has to be tried again further on. For "abcabd" and "*ab?" the
// first "ab" with c for the ? leaves "abd" over; only the second "ab", with d for the ?, reaches
// the end.
TEST(PatternMatch, MatchesTheWholeText) {
  const MatchCase cases[] = {
      {"PAPER.TEX", "*.tex", true, true},
      {"PAPER.TEX", "*.tex", false, false},
      {"paper.tex", "*.tex", false, true},
      {"a", "a*", false, true},
      {"a", "a?", false, false},
      {"ab", "a?", false, true},
      {"abc", "a?", false, false},
      {"bx", "[a-c]x", false, true},
      {"dx", "[a-c]x", false, false},
      {"Bx", "[a-c]x", true, true},
      {"bx", "[A-C]x", true, true},
      {"bx", "[A-C]x", false, false},
      {"*", "\\*", false, true},
      {"a", "\\*", false, false},
      {"-", "[\\-]", false, true},
      {"_", "[\\]-a]", false, true},  // ']' to 'a' holds '^', '_', '`'
      {"b", "[\\]-a]", false, false},
      {"", "", false, true},
      {"a", "", false, false},
      {"", "*", false, true},
      {"", "?", false, false},
      {"", "[a]", false, false},
      {"axxbxxc", "a*b*c", false, true},
      {"abcabd", "*ab?", false, true},
      {"abc", "*b", false, false},
      {"\x80", "\x87", true, false},  // folding is ASCII only
      {"[a", "[a", false, false},     // a malformed pattern matches nothing
  };
  for (const auto& c : cases)
    EXPECT_EQ(pattern_match(c.text, c.pattern, c.fold), c.expected)
        << '"' << c.text << "\" against \"" << c.pattern << "\" fold " << c.fold;
}

TEST(PatternMatch, ManyStarsAgainstALongNearMiss) {
  // Trying every way to share forty letters among the stars would take far too long when the final
  // b is missing. The second call shows that the same pattern does match once the b is there.
  std::string text(40, 'a');
  EXPECT_FALSE(pattern_match(text, "*a*a*a*a*a*a*a*a*a*a*a*a*b", false));
  EXPECT_TRUE(pattern_match(text + "b", "*a*a*a*a*a*a*a*a*a*a*a*a*b", false));
}

}  // namespace
