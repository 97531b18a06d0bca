#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// The verdicts of the case-tolerant lookup for the words looked up lately.
// A text repeats a few thousand words for most of its length (in the shared
// corpus the 4,096 commonest distinct words are 93 % of all), so most words
// cost one compare here instead of the search through their buckets and
// stems. Two ways per set, the one used last first; each verdict carries
// the table's generation, and a table changes its generation with every
// change of its words, so a verdict of an older state never answers.
constexpr int VERDICT_SETS = 4096;
constexpr int VERDICT_WORD_MAX = 22;  // longer words are rare, and never kept

// A word of up to 22 bytes as three 8-byte words: its bytes, zeros after
// them, its length in byte 22. Byte 23 is free for the verdict.
struct VerdictKey {
  std::uint64_t w[3];
  std::uint32_t set;
};

// All zero bytes: empty (tables take their generations from 1).
struct VerdictSlot {
  std::uint64_t w[3];  // the key, the verdict in byte 23
  std::uint64_t generation;
};

// Sets on a page of 4096 bytes.
constexpr int VERDICT_SETS_A_PAGE = 4096 / (2 * sizeof(VerdictSlot));

struct VerdictCache {
  VerdictSlot slots[VERDICT_SETS][2];
  // Bit p once a verdict was kept on the p-th page of sets. A page never
  // written is never read either: its first use is then one fault, the
  // write's, where a read would map the zero page and the write then copy it.
  std::uint64_t written;
};
static_assert(VERDICT_SETS / VERDICT_SETS_A_PAGE <= 64, "a bit for each page of sets");

inline std::uint64_t verdict_page(const VerdictKey& k) { return 1ull << (k.set / VERDICT_SETS_A_PAGE); }

// Byte 23 of the key, as a bit of its third word.
constexpr std::uint64_t VERDICT_KNOWN = std::endian::native == std::endian::little ? 1ull << 56 : 1ull;

inline std::uint32_t verdict_set(const VerdictKey& k) {
  std::uint64_t h = (k.w[0] * 0x9E3779B97F4A7C15ull) ^ (k.w[1] * 0xC2B2AE3D27D4EB4Full) ^ (k.w[2] * 0x165667B19E3779F9ull);
  return static_cast<std::uint32_t>(h >> 40) % VERDICT_SETS;
}

// The key of the first `len` bytes of `word`; false when it is too long to
// be kept.
inline bool verdict_key(const char* word, std::size_t len, VerdictKey& k) {
  if (len > VERDICT_WORD_MAX) return false;
  char bytes[24] = {};
  std::memcpy(bytes, word, len);
  bytes[22] = static_cast<char>(len);
  std::memcpy(k.w, bytes, 24);
  k.set = verdict_set(k);
  return true;
}

// The same key for a word that lies in a buffer of at least 24 readable
// bytes (a scanner's word store): three whole loads, the bytes past the word
// masked off, and no copy whose length depends on the word.
inline bool verdict_key_in_store(const char* word, std::size_t len, VerdictKey& k) {
  if constexpr (std::endian::native != std::endian::little) return verdict_key(word, len, k);
  if (len > VERDICT_WORD_MAX) return false;
  std::memcpy(k.w, word, 24);
  const unsigned bits = static_cast<unsigned>(len) * 8;
  k.w[0] &= bits >= 64 ? ~0ull : (1ull << bits) - 1;
  k.w[1] &= bits >= 128 ? ~0ull : bits <= 64 ? 0 : (1ull << (bits - 64)) - 1;
  k.w[2] &= bits <= 128 ? 0 : (1ull << (bits - 128)) - 1;  // len <= 22: bits - 128 < 48
  k.w[2] |= static_cast<std::uint64_t>(len) << 48;
  k.set = verdict_set(k);
  return true;
}

inline bool same_key(const VerdictSlot& s, const VerdictKey& k) {
  return s.w[0] == k.w[0] && s.w[1] == k.w[1] && (s.w[2] & ~VERDICT_KNOWN) == k.w[2];
}

// The verdict kept for the word under `generation`: 1 known, 0 unknown,
// -1 none kept.
inline int cached_verdict(VerdictCache& c, const VerdictKey& k, std::uint64_t generation) {
  if (!(c.written & verdict_page(k))) return -1;
  VerdictSlot* set = c.slots[k.set];
  if (set[0].generation == generation && same_key(set[0], k)) return (set[0].w[2] & VERDICT_KNOWN) != 0;
  if (set[1].generation == generation && same_key(set[1], k)) {
    const VerdictSlot used = set[1];
    set[1] = set[0];
    set[0] = used;
    return (used.w[2] & VERDICT_KNOWN) != 0;
  }
  return -1;
}

// Keeps the verdict in front of its set; the one used longest ago goes.
inline void store_verdict(VerdictCache& c, const VerdictKey& k, std::uint64_t generation, bool known) {
  VerdictSlot* set = c.slots[k.set];
  if (c.written & verdict_page(k)) set[1] = set[0];  // else both are empty
  c.written |= verdict_page(k);
  set[0] = VerdictSlot{{k.w[0], k.w[1], k.w[2] | (known ? VERDICT_KNOWN : 0)}, generation};
}
