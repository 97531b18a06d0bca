#include "base/char_class.h"

#include "test_support.h"

namespace {

struct ClassRow {
  std::uint8_t value;
  std::vector<std::pair<int, int>> ranges;
};

TEST(CharClass, EveryCodeHasItsListedClass) {
  auto r = [](int a, int b) { return std::pair<int, int>(a, b); };
  auto one = [](int a) { return std::pair<int, int>(a, a); };
  const std::vector<ClassRow> rows = {
      {0x00, {r(0x00, 0x02), one(0x07), one(0x08), one(0xFF)}},
      {0x01, {r(0x03, 0x06), r(0x09, 0x1F), one(0x21), r(0x23, 0x26), r(0x28, 0x2C), r(0x2F, 0x3C),
              r(0x3E, 0x40), one(0x5B), one(0x5D), one(0x5F), one(0x7C), one(0x7F), r(0x9B, 0x9F),
              r(0xA6, 0xE0), r(0xE2, 0xFE)}},
      {0x03, {r('B', 'G'), r('I', 'K'), one('M'), one('N'), r('P', 'Z'), r('e', 'k'), one('m'), one('n'),
              r('p', 'r'), r('w', 'z'), r(0x80, 0x9A), r(0xA0, 0xA5), one(0xE1)}},
      {0x05, {one(' '), one('-'), one('\\'), one('{'), one('}')}},
      {0x0B, {one('H'), one('b'), one('c'), one('d'), one('u'), one('v')}},
      {0x0D, {one('"'), one('\''), one('.'), one('='), one('^'), one('`'), one('~')}},
      {0x13, {one('t')}},
      {0x23, {one('A'), one('L'), one('O'), one('a'), one('l'), one('o'), one('s')}},
  };
  int seen[256] = {};
  for (const auto& row : rows)
    for (auto [a, b] : row.ranges)
      for (int c = a; c <= b; ++c) {
        EXPECT_EQ(class_of(static_cast<unsigned char>(c)), row.value) << "code " << c;
        ++seen[c];
      }
  for (int c = 0; c < 256; ++c) EXPECT_EQ(seen[c], 1) << "code " << c << " listed " << seen[c] << " times";
}

}  // namespace
