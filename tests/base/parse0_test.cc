#include "base/parse0.h"

#include "test_support.h"

namespace {

using Pieces = std::vector<std::string>;

Pieces parse0(std::string_view line) {
  Pieces pieces;
  EXPECT_EQ(message_of(::parse0(line, pieces)), "");
  return pieces;
}

std::string words(int n) {
  std::string line;
  for (int i = 0; i < n; ++i) {
    line += 'w';
    line += std::to_string(i);
    line += ' ';
  }
  return line;
}

TEST(Parse0, SplitsAtEveryKindOfWhiteSpace) {
  EXPECT_EQ(parse0(""), Pieces{});
  EXPECT_EQ(parse0(" \t\r\n\v\f"), Pieces{});
  EXPECT_EQ(parse0("*.tex"), Pieces{"*.tex"});
  EXPECT_EQ(parse0("  *.tex\t*.txt\v\f*.dic\r\n"), (Pieces{"*.tex", "*.txt", "*.dic"}));
  std::string long_piece(120, 'x');
  EXPECT_EQ(parse0(long_piece + " y"), (Pieces{long_piece, "y"}));
}

TEST(Parse0, TwentyPiecesAtMost) {
  EXPECT_EQ(parse0(words(20)).size(), 20u);
  Pieces pieces;
  EXPECT_EQ(message_of(::parse0(words(21), pieces)), "parse0(), n_pieces>20.");
}

}  // namespace
