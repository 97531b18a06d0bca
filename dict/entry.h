#pragma once

#include <cstdint>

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
