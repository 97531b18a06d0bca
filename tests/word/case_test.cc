#include "word/case.h"

#include "test_support.h"

namespace {

TEST(CasePattern, Classification) {
  const std::tuple<const char*, int, int> cases[] = {
      {"the", 40, CASE_LOWER}, {"The", 40, CASE_CAPITALIZED}, {"THE", 40, CASE_ALL_CAPS},
      {"McDonald", 40, CASE_MIXED}, {"kHz", 40, CASE_MIXED}, {"DON'T", 40, CASE_MIXED},
      {"A", 40, CASE_CAPITALIZED}, {"ABcD", 2, CASE_ALL_CAPS}, {"abC", 2, CASE_LOWER},
      {"\x8E" "BC", 40, CASE_MIXED}, {"\x8E" "bc", 40, CASE_LOWER},
  };
  for (const auto& [word, max, pattern] : cases) EXPECT_EQ(case_pattern(word, max), pattern) << word;
}

}  // namespace
