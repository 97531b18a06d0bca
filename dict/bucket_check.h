#pragma once

#include <cstdint>

// Bytes the check may read after a bucket's terminator (it reads stems
// sixteen bytes at a time).
constexpr int CHECK_PAD = 16;

// Is `b` (zero-terminated, CHECK_PAD readable bytes after the terminator) a
// sound bucket of base entries for slot `slot`: every entry a stem of 2 to
// 40 bytes below the marker range that hashes to the slot, a marker of at
// most 26 codes, and exactly that many codes, each a known affix in its
// place (0xFB only first and not alone, suffix-only codes before the
// prefixed ones), a final pair with its terminator. Prefixed entries never
// stand in a file, so a prefix byte anywhere fails. The loader checks every
// line of a base dictionary file with it before any slot points into the
// line.
bool sound_base_bucket(const std::uint8_t* b, int slot);
