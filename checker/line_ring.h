#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/line_input.h"

struct Journal;
struct OutputFile;

// The recent lines of the input, oldest to newest in ring order; every line
// before the oldest has been written out already.
struct LineRing {
  std::vector<TextLine> slots;  // each with the bytes and the end it had, to go out as it came
  int oldest = -1, newest = -1;  // both -1 while empty
  int current = -1;              // the line being scanned; -1: before the oldest
  std::int64_t kept_bytes = 0;
  std::int64_t budget = 0;
  // Words checked before each kept line: an undo that goes back to a line's
  // start counts its words again from there.
  std::vector<std::uint32_t> checked_before;
};

// An empty ring of `slot_count` slots (at least 2) and `budget` bytes.
void init_line_ring(LineRing& r, std::int64_t budget, int slot_count);

int ring_step(const LineRing& r, int i, int d);
bool ring_empty(const LineRing& r);

// Lines from the oldest up to `slot`, both counted; 0 when not kept.
int kept_lines_through(const LineRing& r, int slot);

// Keeps a line read from the input, making room first. Returns its slot.
int keep_line(LineRing& r, Journal& j, OutputFile& out, const TextLine& line);

// Writes out and drops the oldest lines, with their journal entries, until
// `needed` more bytes fit in the budget; at least one line goes.
void evict_oldest_line(LineRing& r, Journal& j, OutputFile& out, int needed);
