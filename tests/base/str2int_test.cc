/*
 * Checks the reading of a decimal number at the start of a text, first in the plain form, then
 * with a limit on the characters taken. Failure is a value too, BAD_NUMBER, so one expected number
 * covers both outcomes.
 */
#include "base/str2int.h"

#include "test_support.h"

namespace {

struct NumberCase {
  const char* text;
  int expected;
};

// Five digits are the most, leading zeros included, with a sign besides; the value may go from
// -29999 to 29999.
TEST(Str2int, ReadsSignedDecimalNumbers) {
  const NumberCase cases[] = {
      {"42", 42},          {" 42", 42},          {"\t-7", -7},         {"42 x", 42},  // the rest is not read
      {"00042", 42},       {"-12345", -12345},   {"29999", 29999},     {"-29999", -29999},
      {"-00042", -42},     {"4x", BAD_NUMBER},   {"x", BAD_NUMBER},    {"1-", BAD_NUMBER},
      {"--1", BAD_NUMBER}, {"", BAD_NUMBER},     {"-", BAD_NUMBER},    {"  ", BAD_NUMBER},
      {"123456", BAD_NUMBER},                    // six characters only with a sign
      {"-123456", BAD_NUMBER},                   // seven never
      {"30000", BAD_NUMBER}, {"39999", BAD_NUMBER}, {"-30000", BAD_NUMBER},  // beyond 16 bits
      {"40000", BAD_NUMBER}, {"99999", BAD_NUMBER}, {"-45678", BAD_NUMBER},
      {" 31234", BAD_NUMBER},                    // the first digit counts, not the first byte
  };
  for (const auto& c : cases) EXPECT_EQ(str2int(c.text), c.expected) << '"' << c.text << '"';
}

struct LimitCase {
  const char* text;
  int max_chars;
  int expected;
};

// Leading blanks do not count towards the limit, but a sign does: "  12345" with 2 gives 12. With
// -1 the caller sets no limit, yet seven digits still fail.
TEST(Str2int, CheckerFormTakesAtMostMaxChars) {
  const LimitCase cases[] = {
      {"150", 3, 150},  {"1500", 3, 150},       {"0051", 3, 5},       {"  12345", 2, 12},
      {"-5", 1, BAD_NUMBER},                    // the sign alone
      {"99ms", 3, BAD_NUMBER},                  // "99m"
      {"42", 0, BAD_NUMBER}, {"12345", -1, 12345}, {"1234567", -1, BAD_NUMBER},
  };
  for (const auto& c : cases)
    EXPECT_EQ(str2int(c.text, c.max_chars), c.expected) << '"' << c.text << "\" max " << c.max_chars;
}

}  // namespace
