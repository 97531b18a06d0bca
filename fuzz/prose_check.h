#pragma once

// What every reading of a line by its format must keep, for the fuzz
// targets of the formats.
#include <span>
#include <string_view>

#include "scan/prose.h"

// The runs lie inside a line of `size` bytes, in order and apart.
void check_runs(std::span<const ProseRun> runs, std::size_t size);

// The line as the runs make it read: its view as long as its text, its
// places rising, its bytes untouched.
void check_applied(std::string_view bytes, std::span<const ProseRun> runs, Markup markup);
