#pragma once

#include <cstdint>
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

inline std::uint64_t stem_filter_hash(const char* stem) {
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a, then mixed
  for (const auto* p = reinterpret_cast<const unsigned char*>(stem); *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  return h ^ (h >> 29);
}

inline std::uint64_t stem_filter_bits(std::uint64_t h) {
  return (1ull << (h >> 58)) | (1ull << ((h >> 52) & 63)) | (1ull << ((h >> 46) & 63));
}

inline bool stem_may_be_in(const StemFilter& f, const char* stem) {
  std::uint64_t h = stem_filter_hash(stem), bits = stem_filter_bits(h);
  return (f.blocks[h & (f.blocks.size() - 1)] & bits) == bits;
}

// Makes the table's filter from all its buckets, unless it has one.
void want_stem_filter(DictTable& t);

// Puts the stems of bucket h into the table's filter, if it has one; a
// filter grown past its room is made again, larger.
void filter_bucket_stems(DictTable& t, int h);
