#pragma once

#include <cstdint>

// The verdicts of the case-tolerant lookup for the words looked up lately.
// A text repeats a few thousand words for most of its length (in the shared
// corpus the 4,096 commonest distinct words are 93 % of all), so most words
// cost one compare here instead of the search through their buckets and
// stems. Direct-mapped by a hash of the word's bytes; each verdict carries
// the table's generation, and a table changes its generation with every
// change of its words, so a verdict of an older state never answers.
constexpr int VERDICT_SLOTS = 4096;
constexpr int VERDICT_WORD_MAX = 22;  // longer words are rare, and never cached

// All zero bytes: empty (tables take their generations from 1).
struct VerdictSlot {
  std::uint64_t generation;
  std::uint8_t len;
  bool known;
  char word[VERDICT_WORD_MAX];
};

struct VerdictCache {
  VerdictSlot slots[VERDICT_SLOTS];
};

// A word's place in the cache; `len` is 0 when the word is too long to be
// cached.
struct VerdictKey {
  const char* word;
  int len;
  std::uint32_t slot;
};

// The key of a NUL-terminated word, its length found on the way.
inline VerdictKey verdict_key(const char* word) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  int n = 0;
  for (; word[n]; ++n) {
    if (n == VERDICT_WORD_MAX) return {word, 0, 0};
    h = (h ^ static_cast<unsigned char>(word[n])) * 16777619u;
  }
  return {word, n, (h ^ (h >> 15)) % VERDICT_SLOTS};
}

// The slot that holds the word's verdict under `generation`, or null.
inline const VerdictSlot* cached_verdict(const VerdictCache& c, const VerdictKey& k, std::uint64_t generation) {
  const VerdictSlot& s = c.slots[k.slot];
  if (s.generation != generation || s.len != k.len) return nullptr;
  for (int i = 0; i < k.len; ++i)
    if (s.word[i] != k.word[i]) return nullptr;
  return &s;
}

inline void store_verdict(VerdictCache& c, const VerdictKey& k, std::uint64_t generation, bool known) {
  VerdictSlot& s = c.slots[k.slot];
  s.generation = generation;
  s.len = static_cast<std::uint8_t>(k.len);
  s.known = known;
  for (int i = 0; i < k.len; ++i) s.word[i] = k.word[i];
}
