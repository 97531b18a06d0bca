#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "dict/table.h"

// Every stem of a table in a Bloom filter, so that a search for a stem the
// table has never held needs no bucket: the candidates of a misspelling are
// hundreds of strings, nearly all of them no word, and each would cost a
// bucket scan and its affix analysis. Blocked: a stem sets three bits of one
// 64-bit block, so a test reads one word of memory. Stems removed later
// keep their bits (a filter only ever says "maybe").
struct StemFilter {
  std::vector<std::uint64_t> blocks;  // a power of two of them
  std::uint32_t stems = 0;            // put in since it was made
  std::uint32_t room = 0;             // stems it was sized for
};

// The first `len` bytes (at most 16) of the sixteen at p, zeros after them,
// as two words.
inline void stem_filter_words(const std::uint8_t* p, int len, std::uint64_t& lo, std::uint64_t& hi) {
  std::memcpy(&lo, p, 8);
  std::memcpy(&hi, p + 8, 8);
  const int a = len < 8 ? len : 8, b = len - a;
  lo &= a == 8 ? ~0ull : (1ull << (8 * a)) - 1;
  hi &= b == 8 ? ~0ull : (1ull << (8 * b)) - 1;
}

// The stem's length, then its bytes sixteen at a time, each round two
// multiplications and a mix: no loop over single bytes. `p` holds the stem's
// `len` bytes and enough readable bytes after them to make whole sixteens.
inline std::uint64_t stem_filter_hash(const std::uint8_t* p, int len) {
  std::uint64_t h = static_cast<std::uint64_t>(len);
  int i = 0;
  do {
    std::uint64_t lo, hi;
    stem_filter_words(p + i, len - i < 16 ? len - i : 16, lo, hi);
    h ^= lo * 0x9E3779B97F4A7C15ull ^ (hi + h) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    i += 16;
  } while (i < len);
  return h;
}

// Longer than any stem: the filter's hash reads at most so many bytes.
constexpr int STEM_FILTER_MOST = 48;

inline std::uint64_t stem_filter_bits(std::uint64_t h) {
  return (1ull << (h >> 58)) | (1ull << ((h >> 52) & 63)) | (1ull << ((h >> 46) & 63));
}

inline bool stem_may_be_in(const StemFilter& f, const char* stem) {
  alignas(16) std::uint8_t bytes[STEM_FILTER_MOST] = {};
  int n = 0;
  while (n < STEM_FILTER_MOST && stem[n]) bytes[n] = static_cast<std::uint8_t>(stem[n]), ++n;
  if (n == STEM_FILTER_MOST) return true;  // longer than any stem: the search says no
  std::uint64_t h = stem_filter_hash(bytes, n), bits = stem_filter_bits(h);
  return (f.blocks[h & (f.blocks.size() - 1)] & bits) == bits;
}

// Makes the table's filter from all its buckets, unless it has one.
void want_stem_filter(const DictTable& t);

// Puts the stems of bucket h into the table's filter, if it has one; a
// filter grown past its room is made again, larger.
void filter_bucket_stems(DictTable& t, int h);
