#include "dict/bucket_check.h"

#include <cstring>
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "dict/entry.h"
#include "dict/table.h"
#include "word/morphology.h"

// Loading checks some 40,000 entries, so the common entry (a stem of up to
// 15 bytes with at most one code) is checked, its hash too, without a branch
// that depends on the data; the rest take the general walk.
namespace {

constexpr std::uint8_t SUFFIX = 1, PREFIX = 2;

constexpr auto CODE_CLASS = [] {
  struct {
    std::uint8_t of[256];
  } t{};
  for (int s = 21; s <= 27; ++s) t.of[s] = SUFFIX;
  for (int s = 36; s <= 58; ++s) t.of[s] = SUFFIX;
  for (int p = 28; p <= 35; ++p) t.of[p] = PREFIX;
  return t;
}();

// Past the k codes at b[pos], or -1 when they are not sound.
int sound_codes(const std::uint8_t* b, int pos, int k) {
  int i = 0;
  if (b[pos] == NOT_A_WORD) {
    if (k == 1) return -1;  // an entry that stands for no word
    ++pos, ++i;
  }
  for (; i < k && CODE_CLASS.of[b[pos]] == SUFFIX; ++i) ++pos;
  for (; i < k; ++i) {  // the prefix group: no suffix-only code any more
    Code c = decode_code(b, pos, i, k);
    if (CODE_CLASS.of[prefix_of(c.value)] != PREFIX) return -1;
    if (c.len == 2 && CODE_CLASS.of[suffix_of(c.value)] != SUFFIX) return -1;
    pos += c.len;
    if (c.len == 2 && i == k - 1) ++pos;  // the terminator that made it a pair
  }
  return pos;
}

// The stem at b: its bytes up to its marker or the terminator, and its
// first sixteen bytes as read.
struct Stem {
  int n;
  std::uint64_t x0, x1;
};

#if defined(__SSE2__) && defined(__x86_64__)
// Sixteen bytes compared at once: markers (at least 0xE2) and zeros.
Stem read_stem(const std::uint8_t* b) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  const __m128i marker = _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(MARKER))), v);
  const __m128i zero = _mm_cmpeq_epi8(v, _mm_setzero_si128());
  const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(marker, zero)));
  const std::uint64_t x0 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(v));
  const std::uint64_t x1 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
  if (__builtin_expect(stops == 0, 0)) return {16 + stem_rest(b + 16), x0, x1};
  return {__builtin_ctz(stops), x0, x1};
}
#else
std::uint64_t load8(const std::uint8_t* p) {
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}

Stem read_stem(const std::uint8_t* b) {
  std::uint64_t x0 = load8(b), x1 = load8(b + 8);
  std::uint64_t h0 = stop_bits(x0), h1 = stop_bits(x1);
  if (__builtin_expect((h0 | h1) == 0, 0)) return {16 + stem_rest(b + 16), x0, x1};
  int in_first = __builtin_ctzll(h0 | 1ull << 63) >> 3;
  int in_second = 8 + (__builtin_ctzll(h1 | 1ull << 63) >> 3);
  return {h0 ? in_first : in_second, x0, x1};
}
#endif

// word_hash of a stem of 2 to 15 bytes, from the words read: XOR-folded by
// threes, each byte lands in its place of the three-byte cycle (the second
// word starts two places on).
int short_stem_hash(const Stem& s) {
  std::uint64_t keep0 = s.n >= 8 ? ~0ull : (1ull << (8 * s.n)) - 1;
  std::uint64_t keep1 = s.n <= 8 ? 0 : (1ull << (8 * (s.n - 8))) - 1;
  std::uint64_t a = s.x0 & keep0, b = s.x1 & keep1;
  std::uint64_t fa = a ^ a >> 24 ^ a >> 48, fb = b ^ b >> 24 ^ b >> 48;
  unsigned g0 = static_cast<unsigned>((fa ^ fb >> 8) & 0xFF);
  unsigned g1 = static_cast<unsigned>((fa >> 8 ^ fb >> 16) & 0xFF);
  unsigned g2 = static_cast<unsigned>((fa >> 16 ^ fb) & 0x7F);
  return static_cast<int>(((g0 ^ g1 << 7 ^ g2 << 9) & 0xFFFF) % NUM_SLOTS);
}

}  // namespace

bool sound_base_bucket(const std::uint8_t* b, int slot) {
  int pos = 0;
  unsigned bad = 0;
  do {
    Stem stem = read_stem(b + pos);
    int n = stem.n;
    if (__builtin_expect(n >= 16, 0) && word_hash(b + pos, n) != slot) return false;
    bad |= n < 16 && short_stem_hash(stem) != slot;
    unsigned k = b[pos + n] - MARKER;  // the terminator or a stem byte wraps round
    pos += n + 1;
    bad |= (static_cast<unsigned>(n - 2) > 38u) | (k > MAX_CODES);
    if (__builtin_expect(k > 1, 0)) {
      if (bad || (pos = sound_codes(b, pos, static_cast<int>(k))) < 0) return false;
      continue;
    }
    // No code, or one: a suffix, a prefix, or a pair with its terminator.
    unsigned c = CODE_CLASS.of[b[pos]];
    unsigned pair = (c == PREFIX) & (CODE_CLASS.of[b[pos + 1]] == SUFFIX) & (b[pos + 2] == PAIR_END);
    bad |= k & (c == 0);
    pos += static_cast<int>(k * (1 + 2 * pair));
  } while (b[pos] && !bad);
  return !bad;
}
