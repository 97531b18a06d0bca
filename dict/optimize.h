#pragma once

#include <cstdint>

#include "dict/table.h"

// Where optimize reports an entry with a malformed marker, and the progress
// dot for every 20 absorbed words (the manager's work area later).
struct OptimizeReport {
  void (*malformed)(void* context, const char* bucket_text) = nullptr;
  void (*dot)(void* context) = nullptr;
  void* context = nullptr;
};

// Absorbs entries into the entries of their stems; returns how many.
std::uint32_t optimize(DictTable& t, const OptimizeReport& report = {});

constexpr int MAX_ABSORB_CODES = 19;  // markers 0xE2..0xF5
