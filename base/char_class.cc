#include "base/char_class.h"

namespace {

constexpr void set_range(std::array<std::uint8_t, 256>& t, int from, int to, std::uint8_t v) {
  for (int c = from; c <= to; ++c) t[c] = v;
}

constexpr void set_chars(std::array<std::uint8_t, 256>& t, const char* chars, std::uint8_t v) {
  for (; *chars; ++chars) t[static_cast<unsigned char>(*chars)] = v;
}

constexpr std::array<std::uint8_t, 256> make_table() {
  std::array<std::uint8_t, 256> t{};
  set_range(t, 0x00, 0xFF, 0x01);  // plain text bytes unless listed below
  set_chars(t, "\x01\x02\x07\x08", 0x00);
  t[0x00] = 0x00;
  t[0xFF] = 0x00;
  set_range(t, 'B', 'G', 0x03);
  set_range(t, 'I', 'K', 0x03);
  set_chars(t, "MN", 0x03);
  set_range(t, 'P', 'Z', 0x03);
  set_range(t, 'e', 'k', 0x03);
  set_chars(t, "mn", 0x03);
  set_range(t, 'p', 'r', 0x03);
  set_range(t, 'w', 'z', 0x03);
  set_range(t, 0x80, 0x9A, 0x03);
  set_range(t, 0xA0, 0xA5, 0x03);
  t[0xE1] = 0x03;
  set_chars(t, " -\\{}", 0x05);
  set_chars(t, "Hbcduv", 0x0B);
  set_chars(t, "\"'.=^`~", 0x0D);
  t['t'] = 0x13;
  set_chars(t, "ALOalos", 0x23);
  return t;
}

}  // namespace

const std::array<std::uint8_t, 256> char_class = make_table();
