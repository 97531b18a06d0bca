// Columns in the three encodings a session may agree on, from one line's
// UTF-8 bytes.
#include "lsp/positions.h"

#include <gtest/gtest.h>

namespace {

// "a", "é" (2 bytes), "😀" (4 bytes, two UTF-16 units), "b".
const std::string LINE = "a\xC3\xA9\xF0\x9F\x98\x80" "b";

TEST(Positions, UnitsOfEachEncoding) {
  struct Case {
    PositionEncoding e;
    std::uint32_t units;
  };
  for (const Case& c : {Case{PositionEncoding::utf8, 8}, Case{PositionEncoding::utf16, 5}, Case{PositionEncoding::utf32, 4}})
    EXPECT_EQ(units_in(c.e, LINE), c.units) << position_encoding_name(c.e);
  EXPECT_EQ(units_in(PositionEncoding::utf16, "\xFF" "a"), 2u);  // a stray byte is one character
}

TEST(Positions, BytesOfAColumnClampedToCharacters) {
  struct Case {
    PositionEncoding e;
    std::uint64_t units;
    std::size_t byte;
  };
  const Case cases[] = {
      {PositionEncoding::utf16, 0, 0}, {PositionEncoding::utf16, 2, 3}, {PositionEncoding::utf16, 3, 3},  // inside 😀
      {PositionEncoding::utf16, 4, 7}, {PositionEncoding::utf16, 5, 8}, {PositionEncoding::utf16, 99, 8},
      {PositionEncoding::utf32, 3, 7}, {PositionEncoding::utf8, 2, 1},  {PositionEncoding::utf8, 3, 3},
      {PositionEncoding::utf8, 5, 3},  {PositionEncoding::utf8, 1000, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(byte_of_units(c.e, LINE, c.units), c.byte) << position_encoding_name(c.e) << " " << c.units;
}

TEST(Positions, CountedAlongALine) {
  ColumnCounter c{PositionEncoding::utf16, LINE};
  EXPECT_EQ(c.column_of(1), 1u);
  EXPECT_EQ(c.column_of(7), 4u);
  EXPECT_EQ(c.column_of(8), 5u);
  EXPECT_EQ(c.column_of(3), 2u);  // backwards starts again
}

TEST(Positions, Names) {
  PositionEncoding e;
  EXPECT_TRUE(parse_position_encoding("utf-32", e));
  EXPECT_EQ(e, PositionEncoding::utf32);
  EXPECT_FALSE(parse_position_encoding("utf-7", e));
}

}  // namespace
