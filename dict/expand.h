#pragma once

#include <cstdint>
#include <cstdio>

#include "dict/table.h"

// Writes every word of the base dictionary, all forms spelled out, one per
// line in byte order, sorting through run files "ktemp.N" in the current
// directory. `dot` (optional) is called for every thousandth word.
std::uint32_t expand(const DictTable& t, const char* out_path, void (*dot)() = nullptr);

// The same into an open stream.
std::uint32_t expand_to(const DictTable& t, std::FILE* out, void (*dot)() = nullptr);

constexpr int RUN_WORDS = 5300;
