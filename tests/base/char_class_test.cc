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

// The run a byte at a time, as word_letter_run must find it.
int letter_run_of(const char* p) {
  int n = 0;
  while (is_word_letter(static_cast<unsigned char>(p[n]))) ++n;
  return n;
}

TEST(CharClass, AWordLetterRunEndsWhereTheBytewiseRunEnds) {
  // Each stop after runs of every length from every start, so across the
  // sixteen-byte steps and the last fifteen bytes: the bytes just outside
  // the ASCII letter ranges, letters above 0x7F (which go on), a non-letter
  // above 0x7F, and the line's end.
  const unsigned char stops[] = {'@', '[', '`', '{', '0', ' ', 0x80, 0xE1, 0xA5, 0xE2, 0xFF, 0x7F, 0};
  for (unsigned char stop : stops)
    for (int run = 0; run <= 40; ++run)
      for (int tail = 0; tail <= 20; ++tail) {
        std::string line;
        for (int i = 0; i < run; ++i) line += static_cast<char>(i % 3 ? 'a' + i % 26 : 'A' + i % 26);
        line += static_cast<char>(stop);
        line += std::string(static_cast<std::size_t>(tail), 'x');
        const char* text = line.c_str();
        const int readable = static_cast<int>(line.size()) + 1;  // up to the terminator
        for (int from = 0; from <= run; ++from)
          ASSERT_EQ(word_letter_run(text + from, readable - from), letter_run_of(text + from))
              << "stop " << int{stop} << ", run " << run << ", tail " << tail << ", from " << from;
      }
}

}  // namespace
