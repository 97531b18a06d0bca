#pragma once

#include <cstdint>
#include <vector>

#include "base/text_line.h"

// What a document's format says of one of its lines: the runs of the
// line's bytes (offsets in raw_bytes) that are prose, in order and apart.
struct ProseRuns {
  struct Run {
    std::uint32_t from, to;
  };
  std::vector<Run> runs;
  // Adds [from, to), joining it to the last run where the two touch.
  void add(std::uint32_t from, std::uint32_t to) {
    if (from >= to) return;
    if (!runs.empty() && runs.back().to >= from) {
      if (to > runs.back().to) runs.back().to = to;
      return;
    }
    runs.push_back({from, to});
  }
};

// Makes the line read as its format says: each character outside the runs
// is a blank in its view (none is made where every character is prose),
// and in markup each character reference inside them is the character it
// stands for.
void apply_prose_runs(const Notation& n, TextLine& line, const ProseRuns& prose);
