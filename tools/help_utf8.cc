/*
 * Decodes one UTF-8 character, checking lead byte, continuation bytes and value before i moves, so
 * a failed call leaves i in place.
 */
#include "tools/help_utf8.h"

bool next_utf8(const std::string& s, std::size_t& i, char32_t& ch) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (more < 0 || i + more >= s.size()) return false;
  // Keeps the payload bits of the lead byte: for more = 1, 0x3F >> 1 = 0x1F.
  ch = more == 0 ? c : c & (0x3F >> more);
  for (int k = 1; k <= more; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return false;
    ch = ch << 6 | (d & 0x3F);
  }
  static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (ch < least[more] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;  // overlong or no character
  i += more + 1;
  return true;
}
