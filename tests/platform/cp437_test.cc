#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/key_decode.h"

namespace {

TEST(Cp437, GlyphsAtKnownPoints) {
  const std::pair<int, char16_t> cases[] = {
      {0x00, 0x0020}, {0x01, 0x263A}, {0x10, 0x25B6}, {0x1E, 0x25B2}, {0x1F, 0x25BC}, {0x41, 'A'},
      {0x7F, 0x2302}, {0x82, 0x00E9}, {0xAE, 0x00AB}, {0xAF, 0x00BB}, {0xB0, 0x2591}, {0xB3, 0x2502},
      {0xC4, 0x2500}, {0xC9, 0x2554}, {0xDA, 0x250C}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xFE, 0x25A0},
      {0xFF, 0x00A0},
  };
  for (auto [byte, code_point] : cases) EXPECT_EQ(CP437_TO_UNICODE[byte], code_point) << std::hex << byte;
}

TEST(Cp437, Utf8Encoding) {
  const std::pair<int, std::string> cases[] = {
      {0x00, " "}, {0x41, "A"}, {0x7E, "~"}, {0x82, "\xc3\xa9"}, {0xFF, "\xc2\xa0"},
      {0xC4, "\xe2\x94\x80"}, {0x01, "\xe2\x98\xba"}, {0x7F, "\xe2\x8c\x82"},
  };
  for (const auto& [byte, utf8] : cases) EXPECT_EQ(cp437_utf8(static_cast<std::uint8_t>(byte)), utf8) << byte;
}

// Each glyph, typed back, gives its own byte: the table has no doubles and
// the encoding and decoding agree.
TEST(Cp437, EveryGlyphReadsBackAsItsByte) {
  for (int b = 0x01; b < 0x100; ++b) {
    EXPECT_EQ(cp437_from_unicode(CP437_TO_UNICODE[b]), b) << std::hex << b;
    if (b >= 0x20 && b < 0x7F) continue;  // ASCII comes with its scan code
    DecodedInput d = decode_input(cp437_utf8(static_cast<std::uint8_t>(b)));
    EXPECT_EQ(d.status, InputStatus::key) << std::hex << b;
    EXPECT_EQ(d.key, b) << std::hex << b;
  }
}

TEST(Cp437, CharactersItLacks) {
  for (char32_t c : {U'\0', U'\x1b', U'\x7f', U'\u20ac', U'\u03b2', U'\U0001F600', U'\x80'})
    EXPECT_EQ(cp437_from_unicode(c), -1) << static_cast<unsigned>(c);
}

}  // namespace
