#pragma once

#include <array>
#include <cstdint>

// Bits of the character class table (code page 437).
enum CharClassBit : std::uint8_t {
  TEXT_BYTE = 0x01,        // may appear in a text file
  WORD_LETTER = 0x02,      // builds words
  SPECIAL_CHAR = 0x04,     // listed as special; among accents: may take a bare letter
  ACCENT_CHAR = 0x08,      // one-letter accent command after a backslash
  TWO_LETTER_ACCENT = 0x10,  // \t{xy}
  SPECIAL_INITIAL = 0x20,  // may begin \oe, \aa, \ss, \o, \l ...
};

extern const std::array<std::uint8_t, 256> char_class;

inline std::uint8_t class_of(unsigned char c) { return char_class[c]; }
inline bool is_word_letter(unsigned char c) { return char_class[c] & WORD_LETTER; }
inline bool is_ascii_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool is_ascii_upper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
inline bool is_ascii_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }
inline unsigned char ascii_lower(unsigned char c) { return is_ascii_upper(c) ? c + 32 : c; }
inline unsigned char ascii_upper(unsigned char c) { return is_ascii_lower(c) ? c - 32 : c; }
