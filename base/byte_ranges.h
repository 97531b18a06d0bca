#pragma once

#include <cstdint>
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>

// All ones in each byte of v that lies in lo..lo+span, unsigned: v - lo
// wraps round below lo.
inline __m128i in_range(__m128i v, std::uint8_t lo, std::uint8_t span) {
  const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(lo)));
  return _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(static_cast<char>(span))), d);
}
#endif
