#include "word/legitimacy.h"

#include "test_support.h"

namespace {

const char* const APOSTROPHE = "The apostrophe (') can occur only between letters, never as \"*'s\".";
const char* const TEX = "Wrong (La)TeX command in word.";
const char* const LENGTH = "A word must have length in between 2 and 40.";

struct Case {
  const char* word;
  const char* problem;  // null: legitimate
};

TEST(Legitimacy, FirstFailingRuleGivesTheMessage) {
  const std::string w40(40, 'a'), w41(41, 'a');
  const std::string markup40 = std::string(35, 'a') + "\\\"{o}";  // 40 bytes with markup
  const std::string markup41 = std::string(36, 'a') + "\\\"{o}";
  const Case cases[] = {
      {"don't", nullptr}, {"they're", nullptr}, {"I've", nullptr}, {"we'll", nullptr},
      {"o'clock", nullptr}, {"rock'n'roll", nullptr}, {"'tis", APOSTROPHE},
      {"DON'T", nullptr}, {"n't", nullptr}, {"'re", APOSTROPHE}, {"x're", nullptr},
      {"do'nt", nullptr}, {"bo's'n", nullptr}, {"dog's", APOSTROPHE}, {"DOG'S", APOSTROPHE},
      {"dogs'", APOSTROPHE}, {"do''nt", APOSTROPHE}, {"it's'", APOSTROPHE},
      {"na\\\"ive", nullptr}, {"na\\\"{i}ve", nullptr}, {"fa\\c{c}ade", nullptr},
      {"fa\\c c", TEX}, {"fa\\cade", TEX}, {"\\t{oo}", nullptr}, {"\\t{o}", TEX}, {"\\t{o1}", TEX},
      {"stra\\ss{}e", nullptr}, {"{\\ss}", nullptr}, {"{\\o}x", nullptr}, {"{\\ox}", TEX}, {"{\\x}", TEX},
      {"\\aab", TEX}, {"\\aa", nullptr}, {"\\AE{}x", nullptr}, {"co\\-operate", nullptr},
      {"co-operate", "'-' cannot be (normally) used in a word."},
      {"abc\\", TEX}, {"ab\\\"", TEX}, {"ab\\q", TEX}, {"ab{}c", nullptr},
      {"ab{c", "'{' cannot be (normally) used in a word."},
      {"x2y", "'2' cannot be (normally) used in a word."},
      {"caf\x82", nullptr}, {"\x8E" "BC", nullptr}, {"a\xE2", "'\xE2' cannot be (normally) used in a word."},
      {"a", LENGTH}, {"", LENGTH}, {w40.c_str(), nullptr}, {w41.c_str(), LENGTH},
      {markup40.c_str(), nullptr}, {markup41.c_str(), LENGTH},
  };
  for (const auto& c : cases) {
    char buf[96];
    const char* problem = legitimacy_problem(c.word, 2, buf);
    if (c.problem)
      EXPECT_STREQ(problem, c.problem) << c.word;
    else
      EXPECT_EQ(problem, nullptr) << c.word << ": " << problem;
  }
}

TEST(Legitimacy, CheckerMinimumLengthAppliesOnlyWithTheFlag) {
  ScanSettings s;
  s.min_len = 4;
  EXPECT_TRUE(is_legitimate("the", false, s));
  EXPECT_FALSE(is_legitimate("the", true, s));
  EXPECT_TRUE(is_legitimate("them", true, s));
  EXPECT_TRUE(is_legitimate("{\\o}", true, s));  // markup counts towards the length
}

TEST(Legitimacy, PlainTextRejectsMarkupBeforeTheFullTest) {
  ScanSettings s;
  EXPECT_FALSE(is_plain_or_legitimate("na\\\"ive", false, s));
  EXPECT_TRUE(is_plain_or_legitimate("don't", false, s));
  EXPECT_TRUE(is_plain_or_legitimate("caf\x82", false, s));
  s.tex_mode = true;
  EXPECT_TRUE(is_plain_or_legitimate("na\\\"ive", false, s));
}

TEST(Legitimacy, ManagerReportsOneReasonPerRejectedWord) {
  std::vector<std::string> lines;
  LegitimacyReport report{[](void* context, const char* line) {
                            static_cast<std::vector<std::string>*>(context)->emplace_back(line);
                          },
                          &lines};
  EXPECT_FALSE(is_legitimate("x2y", report));
  EXPECT_FALSE(is_legitimate("a"));
  EXPECT_TRUE(is_legitimate("word", report));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "'2' cannot be (normally) used in a word.");
}

}  // namespace
