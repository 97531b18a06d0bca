#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_line.h"

// A run of a line's bytes (offsets in raw_bytes) that its format holds to
// be prose.
struct ProseRun {
  std::uint32_t from, to;
};

// The runs of one line, in order and apart.
struct ProseRuns {
  std::vector<ProseRun> runs;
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

// The runs of every line of a document, kept together: those of line i
// (from 0) are runs[first[i]] up to runs[first[i + 1]].
struct DocumentRuns {
  std::vector<ProseRun> runs;
  std::vector<std::uint32_t> first{0};
  std::size_t lines() const { return first.size() - 1; }
  std::span<const ProseRun> of(std::size_t line) const {
    return {runs.data() + first[line], runs.data() + first[line + 1]};
  }
};

// A notice about a document: the line it is about and what was noticed.
struct FormatNotice {
  std::uint32_t line;
  std::string text;
};

// A document whole, for the formats read whole: its lines' bytes, each
// followed by a line feed, and where each line begins.
struct WholeText {
  std::string bytes;
  std::vector<std::uint32_t> starts;
  void add_line(std::string_view line) {
    starts.push_back(static_cast<std::uint32_t>(bytes.size()));
    bytes += line;
    bytes += '\n';
  }
  std::size_t lines() const { return starts.size(); }
  // Line i (from 0), without its line feed.
  std::string_view line(std::size_t i) const {
    const std::uint32_t end = i + 1 < starts.size() ? starts[i + 1] : static_cast<std::uint32_t>(bytes.size());
    return std::string_view(bytes).substr(starts[i], end - starts[i] - 1);
  }
};

// Makes the line read as its format says: each character outside the runs
// is a blank in its view (none is made where every character is prose),
// and in markup each character reference inside them is the character it
// stands for.
void apply_prose_runs(const Notation& n, TextLine& line, std::span<const ProseRun> prose);
