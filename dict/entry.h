#pragma once

#include <cstdint>
#include <cstring>

#include "dict/table.h"

struct Profile;

// Decoding of the entries of a bucket string.
constexpr int MAX_CODES = 26;

inline bool is_lead_byte(std::uint8_t b) { return (b >= 0x1C && b <= 0x23) || b == 0xFC; }
inline bool is_prefix_byte(std::uint8_t b) { return b >= 0xFD; }

struct Code {
  std::uint16_t value;
  int len;  // stored bytes, not counting a pair terminator
};

// The i-th of k codes, stored at b[p]. A lead byte starts a pair when a
// suffix byte follows it and either more codes follow or a terminator does.
inline Code decode_code(const std::uint8_t* b, int p, int i, int k) {
  std::uint8_t d = b[p];
  if (!is_lead_byte(d)) return {d, 1};
  std::uint8_t e = b[p + 1];
  if (e != 0 && !is_lead_byte(e) && (i < k - 1 || b[p + 2] == 0xFC)) return {static_cast<std::uint16_t>(d << 8 | e), 2};
  return {static_cast<std::uint16_t>(d << 8), 1};
}

// Walking a bucket entry by entry.

// Past the codes that follow the marker at b[m].
inline int skip_codes(const std::uint8_t* b, int m) {
  int k = b[m++] - MARKER;
  if (k == 0) return m;
  int len = 0;
  for (int i = 0; i < k && b[m]; ++i) {
    len = decode_code(b, m, i, k).len;
    m += len;
  }
  if (len == 2 && b[m] == PAIR_END) ++m;
  return m;
}

// A high bit in every byte of x that is a marker (at least 0xE2: high bit
// set, low seven bits above 0x61) or zero.
inline std::uint64_t stop_bits(std::uint64_t x) {
  constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  std::uint64_t marker = x & highs & (((x & ~highs) + (0x7F - 0x61) * ones) & highs);
  std::uint64_t zero = (x - ones) & ~x & highs;
  return marker | zero;
}

// Bytes up to the next marker or the terminator, eight at a time. Every
// bucket block has BUCKET_PAD readable bytes after its terminator.
inline int stem_rest(const std::uint8_t* p) {
  for (int i = 0;; i += 8) {
    std::uint64_t x;
    std::memcpy(&x, p + i, 8);
    if (std::uint64_t hit = stop_bits(x)) return i + (__builtin_ctzll(hit) >> 3);
  }
}

struct Entry {
  int start = 0;        // first byte (the prefix byte when there is one)
  int stem = 0;         // first stem byte
  int marker = 0;       // position of the marker
  int k = 0;            // number of codes
  int end = 0;          // just after the codes (and a final pair terminator)
  int codes_end = 0;    // just after the last code's own bytes
  std::uint8_t prefix = 0;  // 0, or the prefix byte
  std::uint16_t codes[MAX_CODES] = {};
  int code_pos[MAX_CODES] = {};
  int code_len[MAX_CODES] = {};
};

// Decodes the entry at `pos`. Decoding never passes the bucket's terminator,
// so a damaged bucket read from disk cannot lead it astray.
Entry parse_entry(const Profile& p, const std::uint8_t* b, int pos);

// The position just after the entry at `pos`.
int skip_entry(const Profile& p, const std::uint8_t* b, int pos);

// Number of words an entry stands for.
int entry_word_count(const Entry& e);
