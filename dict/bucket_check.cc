#include "dict/bucket_check.h"

#include <cstring>

#include "base/byte_ranges.h"
// The C library's header of processor features is C: its _Bool passes in
// GCC's C++, not in clang's.
#if defined(KAVLIN_SSE2) && __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#define KAVLIN_LIBC_CPU_FEATURES 1
#include <sys/platform/x86.h>
#endif
#include "dict/entry.h"
#include "dict/table.h"
#include "word/morphology.h"

// Loading checks some 47,000 entries, so the common entry (a stem of up to
// 15 bytes, suffix-only codes) is checked, its hash too, without a branch that
// depends on the data; the rest take the general walk.
namespace {

constexpr std::uint8_t SUFFIX = 1, PREFIX = 2;

constexpr auto CODE_CLASS = [] {
  struct {
    std::uint8_t of[256];
  } t{};
  for (int c = FIRST_CODE; c <= LAST_CODE; ++c) t.of[c] = is_prefix_code(c) ? PREFIX : SUFFIX;
  return t;
}();

// Past the k codes at b[pos], or -1 when they are not sound. The first
// `suffixes` of them are known to be suffix-only codes.
int sound_codes(const std::uint8_t* b, int pos, int k, int suffixes) {
  int i = suffixes;
  pos += suffixes;
  if (i == 0 && b[pos] == NOT_A_WORD) {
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

// One 64-byte block of a line as two bit masks, bit i for byte i: the bytes
// that end a stem (the marker range and above, which holds 0xFB, 0xFC and
// the prefix bytes, and zero), and the suffix-only codes. Bytes at or past
// the line's end are in neither.
struct Block {
  std::uint64_t stops = 0, suffixes = 0;
};

#ifdef KAVLIN_SSE2
inline Block read_block(const std::uint8_t* p, int valid) {
  if (valid <= 0) return {};
  Block k;
  for (int i = 0; i < 64; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // MARKER and above, and zero, which v - MARKER takes just past them
    const __m128i stop = in_range(v, MARKER, 0xFF - MARKER + 1);
    const __m128i suffix = _mm_andnot_si128(in_range(v, FIRST_PREFIX_CODE, LAST_PREFIX_CODE - FIRST_PREFIX_CODE),
                                            in_range(v, FIRST_CODE, LAST_CODE - FIRST_CODE));
    k.stops |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(stop))} << i;
    k.suffixes |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(suffix))} << i;
  }
  if (valid < 64) {
    std::uint64_t keep = (1ull << valid) - 1;
    k.stops &= keep, k.suffixes &= keep;
  }
  return k;
}
#else
inline Block read_block(const std::uint8_t* p, int valid) {
  Block k;
  for (int i = 0; i < 64 && i < valid; ++i) {
    k.stops |= std::uint64_t{p[i] >= MARKER || p[i] == 0} << i;
    k.suffixes |= std::uint64_t{CODE_CLASS.of[p[i]] == SUFFIX} << i;
  }
  return k;
}
#endif

#ifdef KAVLIN_SSE2
// Sixteen bytes of ones, then zeros: FIRST_BYTES + 16 - n keeps n bytes.
alignas(16) constexpr std::uint8_t FIRST_BYTES[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// word_fold of the stem of n bytes at p (2 to 15; sixteen readable). It
// folds the bytes by threes, each into its place of the cycle: here they are
// folded so sixteen at once, and the first three bytes give the fold.
inline unsigned short_stem_fold(const std::uint8_t* p, int n) {
  const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(FIRST_BYTES + 16 - n));
  __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), keep);
  v = _mm_xor_si128(v, _mm_srli_si128(v, 3));
  v = _mm_xor_si128(v, _mm_srli_si128(v, 6));
  v = _mm_xor_si128(v, _mm_srli_si128(v, 12));
  auto x = static_cast<unsigned>(_mm_cvtsi128_si32(v));
  return (x & 0xFF) ^ (x >> 1 & 0x7F80) ^ (x >> 7 & 0xFE00);  // bytes 1 and 2 shifted by 7 and 9
}
#else
inline unsigned short_stem_fold(const std::uint8_t* p, int n) { return word_fold(p, n); }
#endif

// word_hash of the stem of n bytes at p, sixteen of them readable.
inline int stem_slot(const std::uint8_t* p, int n) {
  if (n < 2 || n > 40) return NO_BUCKET;
  return static_cast<int>((n < 16 ? short_stem_fold(p, n) : word_fold(p, n)) % NUM_SLOTS);
}

// Whether a fold falls in a slot, without dividing. The bias is a multiple
// of NUM_SLOTS less the slot, so fold + bias is positive, and a multiple of
// NUM_SLOTS exactly when fold % NUM_SLOTS == slot. For an odd divisor the
// multiples below 2^32 are the numbers that its inverse modulo 2^32 takes to
// at most (2^32 - 1) / divisor.
struct SlotTest {
  static constexpr std::uint32_t INVERSE = [] {
    std::uint32_t x = NUM_SLOTS;  // Newton's steps double the correct bits
    for (int i = 0; i < 5; ++i) x *= 2 - NUM_SLOTS * x;
    return x;
  }();
  static_assert(NUM_SLOTS % 2 == 1 && INVERSE * std::uint32_t{NUM_SLOTS} == 1);
  std::uint32_t bias;
  explicit SlotTest(int slot) : bias(static_cast<std::uint32_t>((0xFFFF / NUM_SLOTS + 1) * NUM_SLOTS - slot)) {}
  bool misses(unsigned fold) const { return (fold + bias) * INVERSE > 0xFFFFFFFFu / NUM_SLOTS; }
};

// The entries are found from the stop bits, not by walking from one entry
// to the next: where every code is a suffix-only one, none of them is a stop,
// so the next stop is the next entry's marker, and the checks of one entry
// need not wait on those of the one before.
[[gnu::always_inline]] inline int check_bucket(const std::uint8_t* b, int len) {
  int start = 0;  // the next entry's first byte
  bool bad = false;
  Block cur = read_block(b, len), next = read_block(b + 64, len - 64);
  const int slot = stem_slot(b, cur.stops ? __builtin_ctzll(cur.stops) : 64);
  if (slot == NO_BUCKET) return NO_BUCKET;
  const SlotTest in_slot(slot);
  for (int base = 0; base < len; base += 64) {
    std::uint64_t stops = cur.stops;
    int skip = start - base;  // codes of the block before that reach into this one
    if (skip > 0) stops = skip >= 64 ? 0 : stops & ~0ull << skip;
    while (stops) {
      int at = base + __builtin_ctzll(stops);
      stops &= stops - 1;
      int n = at - start;
      if (__builtin_expect(n >= 16, 0)) {
        if (n > 40 || in_slot.misses(word_fold(b + start, n))) return NO_BUCKET;
      } else {
        bad |= (n < 2) | in_slot.misses(short_stem_fold(b + start, n));
      }
      unsigned k = b[at] - MARKER;  // a zero wraps round
      int off = at + 1 - base;      // 1..64: the codes' bits, in this block and the next
      std::uint64_t codes = cur.suffixes >> (off - 1) >> 1 | next.suffixes << (64 - off);
      if (__builtin_expect(k <= MAX_CODES && (~codes & ((1ull << k) - 1)) == 0, 1)) {
        start = at + 1 + static_cast<int>(k);
        continue;
      }
      if (k > MAX_CODES) return NO_BUCKET;
      start = sound_codes(b, at + 1, static_cast<int>(k), __builtin_ctzll(~codes));  // not all k are suffixes
      if (start < 0) return NO_BUCKET;
      // Codes that are stops (0xFB, a pair's terminator) end no stem.
      skip = start - base;
      stops = skip >= 64 ? 0 : stops & ~0ull << skip;
    }
    cur = next;
    next = read_block(b + base + 128, len - base - 128);
  }
  return !bad && start == len ? slot : NO_BUCKET;
}

#ifdef KAVLIN_SSE2
// The same check built for processors with AVX2 and BMI2: three-operand
// forms and shifts that need no count register take out an eighth of its
// instructions, and loading a dictionary is mostly this check.
[[gnu::target("avx2,bmi,bmi2")]] int check_bucket_wide(const std::uint8_t* b, int len) { return check_bucket(b, len); }

// From what the C library found at its start where it can tell: asking the
// processor again takes a dozen CPUID instructions, and each costs a
// microsecond in a virtual machine.
bool has_wide_forms() {
#ifdef KAVLIN_LIBC_CPU_FEATURES
  return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(BMI1) && CPU_FEATURE_ACTIVE(BMI2);
#else
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
#endif
}

int (*const check_form)(const std::uint8_t*, int) = has_wide_forms() ? check_bucket_wide : sound_base_bucket_baseline;
#else
int (*const check_form)(const std::uint8_t*, int) = sound_base_bucket_baseline;
#endif

}  // namespace

int sound_base_bucket_baseline(const std::uint8_t* b, int len) { return check_bucket(b, len); }

int sound_base_bucket(const std::uint8_t* b, int len) { return check_form(b, len); }

int first_stem_slot(const std::uint8_t* b, int len) {
  int m = 0;
#ifdef KAVLIN_SSE2
  // The bytes of the marker range and above, sixteen at a time.
  std::uint64_t high = 0;
  for (int i = 0; i < 48; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    high |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(in_range(v, MARKER, 0xFF - MARKER)))} << i;
  }
  m = high ? __builtin_ctzll(high) : 48;
#else
  while (m < len && m <= 40 && b[m] < MARKER) ++m;
#endif
  return m < len ? stem_slot(b, m) : NO_BUCKET;
}
