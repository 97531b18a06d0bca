#include "platform/cp437.h"

namespace {

struct Utf8Glyph {
  char bytes[3] = {};
  std::uint8_t length = 0;
};

constexpr Utf8Glyph encode(char16_t c) {
  Utf8Glyph g;
  if (c < 0x80) {
    g.bytes[0] = static_cast<char>(c);
    g.length = 1;
  } else if (c < 0x800) {
    g.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    g.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    g.length = 2;
  } else {
    g.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    g.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    g.length = 3;
  }
  return g;
}

constexpr std::array<Utf8Glyph, 256> make_utf8_table() {
  std::array<Utf8Glyph, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = encode(CP437_TO_UNICODE[i]);
  return t;
}

constexpr std::array<Utf8Glyph, 256> UTF8_GLYPHS = make_utf8_table();

}  // namespace

std::string_view cp437_utf8(std::uint8_t c) { return {UTF8_GLYPHS[c].bytes, UTF8_GLYPHS[c].length}; }

int cp437_from_unicode(char32_t code_point) {
  if (code_point < 0x20 || code_point == 0x7F) return -1;
  if (code_point < 0x7F) return static_cast<int>(code_point);
  for (int i = 0x01; i < 0x100; ++i)
    if (CP437_TO_UNICODE[i] == code_point) return i;
  return -1;
}
