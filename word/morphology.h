#pragma once

#include <cstdint>

// Affix codes: prefix code in the high byte, suffix code in the low byte.
constexpr std::uint16_t NOT_A_WORD = 0xFB;  // stored as a code: the bare stem is no word
constexpr int MaxConj = 20;

constexpr std::uint8_t prefix_of(std::uint16_t code) { return code >> 8; }
constexpr std::uint8_t suffix_of(std::uint16_t code) { return code & 0xFF; }
// Affix codes run from 21 to 58: the prefix codes 28..35 amid the suffix codes.
constexpr int FIRST_CODE = 21, LAST_CODE = 58, FIRST_PREFIX_CODE = 28, LAST_PREFIX_CODE = 35;
constexpr bool is_prefix_code(int c) { return c >= FIRST_PREFIX_CODE && c <= LAST_PREFIX_CODE; }

struct Candidates {
  int n = 0;
  char stems[MaxConj][41];
  std::uint16_t codes[MaxConj];
};

// Every plausible (stem, code) reading of `word`, in the analysis's order.
int disect(const char* word, Candidates& out);

// The word built from `stem` and `code` into `out` (at least 64 bytes).
void compose_word(const char* stem, std::uint16_t code, char* out);

int combine_suffixes(int a, int b);
std::uint16_t combine_codes(std::uint16_t a, std::uint16_t b);
