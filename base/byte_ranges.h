#pragma once

#include <cstdint>

// SSE2 is taken on x86-64, where every processor has it; elsewhere the
// callers keep a byte-at-a-time form.
#if defined(__SSE2__) && defined(__x86_64__)
#define KAVLIN_SSE2 1
#include <emmintrin.h>

// All ones in each byte of v that lies in lo..lo+span, unsigned: v - lo
// wraps round below lo.
inline __m128i in_range(__m128i v, std::uint8_t lo, std::uint8_t span) {
  const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(lo)));
  return _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(static_cast<char>(span))), d);
}
#endif
