#include "word/case.h"

#include "test_support.h"

namespace {

TEST(CasePattern, Classification) {
  const std::tuple<const char*, int, CasePattern> cases[] = {
      {"the", 40, CASE_LOWER}, {"The", 40, CASE_CAPITALIZED}, {"THE", 40, CASE_ALL_CAPS},
      {"McDonald", 40, CASE_MIXED}, {"kHz", 40, CASE_MIXED}, {"DON'T", 40, CASE_ALL_CAPS},
      {"Don't", 40, CASE_CAPITALIZED}, {"O'Brien", 40, CASE_MIXED},
      {"A", 40, CASE_CAPITALIZED}, {"ABcD", 2, CASE_ALL_CAPS}, {"abC", 2, CASE_LOWER},
      {"\x8E" "BC", 40, CASE_MIXED}, {"\x8E" "bc", 40, CASE_LOWER},
  };
  for (const auto& [word, max, pattern] : cases) EXPECT_EQ(case_pattern(word, max), pattern) << word;
}

// A word met later stands for a word decided about in the variants the
// case-tolerant lookup tries for its own pattern.
TEST(CaseVariant, FollowsTheLookupsVariants) {
  const std::tuple<const char*, const char*, bool, CasePattern> cases[] = {
      {"flimp", "flimp", true, CASE_LOWER},     {"Flimp", "flimp", true, CASE_CAPITALIZED},
      {"FLIMP", "flimp", true, CASE_ALL_CAPS},  {"FLIMP", "Flimp", true, CASE_ALL_CAPS},
      {"Flimp", "Flimp", true, CASE_LOWER},     {"FLIMP", "FLIMP", true, CASE_LOWER},
      {"flimp", "Flimp", false, CASE_LOWER},             {"flimp", "FLIMP", false, CASE_LOWER},
      {"Flimp", "FLIMP", false, CASE_LOWER},             {"fLIMP", "flimp", false, CASE_LOWER},
      {"FLiMP", "flimp", false, CASE_LOWER},             {"Flimps", "flimp", false, CASE_LOWER},
      {"\x8E" "LIMP", "\x8E" "limp", false, CASE_LOWER},  // 8Eh is no capital: a mixed word
  };
  for (const auto& [met, decided, same, raise] : cases) {
    CasePattern r = CASE_MIXED;
    bool got = is_case_variant(met, decided, r);
    EXPECT_EQ(got, same) << met << " after " << decided;
    if (same) {
      EXPECT_EQ(r, raise) << met << " after " << decided;
    }
  }
}

TEST(CaseVariant, InCase) {
  EXPECT_EQ(in_case("plimp", CASE_LOWER), "plimp");
  EXPECT_EQ(in_case("plimp", CASE_CAPITALIZED), "Plimp");
  EXPECT_EQ(in_case("plimp", CASE_ALL_CAPS), "PLIMP");
  EXPECT_EQ(in_case("a lot", CASE_ALL_CAPS), "A LOT");
  EXPECT_EQ(in_case("McDonald", CASE_CAPITALIZED), "McDonald");
  EXPECT_EQ(in_case("", CASE_CAPITALIZED), "");
  EXPECT_EQ(in_case("gr\x94\xE1" "e", CASE_ALL_CAPS), "GR\x94\xE1" "E");  // letters above 7Fh stay
}

}  // namespace
