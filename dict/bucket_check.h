#pragma once

#include <cstdint>

// Bytes the check may read after a bucket's terminator (it reads the line
// 64 bytes at a time).
constexpr int CHECK_PAD = 64;

// The slot of which `b`, `len` bytes (a zero after them, then CHECK_PAD
// readable bytes), is a sound bucket of base entries, or NO_BUCKET when it
// is none: every entry a stem of 2 to 40 bytes below the marker range that
// hashes to the first stem's slot, a marker of at most 26 codes, and exactly
// that many codes, each a known affix in its place (0xFB only first and not
// alone, suffix-only codes before the prefixed ones), a final pair with its
// terminator. Prefixed entries never stand in a file, so a prefix byte
// anywhere fails, and so does a zero. The loader checks every line of a base
// dictionary file with it before any slot points into the line.
int sound_base_bucket(const std::uint8_t* b, int len);
// The same check as built for every processor of the architecture, which
// sound_base_bucket takes where the processor lacks wider forms.
int sound_base_bucket_baseline(const std::uint8_t* b, int len);

// What placing a line of `len` bytes (sixty-four readable after them, none
// of them zero) needs of it: the slot of its first stem, the 2 to 40 bytes
// before its first byte of the marker range, or NO_BUCKET when that stem is
// shorter or longer or the line has no such byte.
int first_stem_slot(const std::uint8_t* b, int len);
