#pragma once

#include <cstdint>
#include <vector>

#include "scan/html.h"
#include "scan/scanner.h"

// What a document's rules carry into a line from the lines before it: the
// LaTeX region being skipped and the commands defined, where the HTML or
// XML markup stands.
struct LineState {
  TexState tex;
  HtmlState html;
};

// Whether reading on from `a` goes as from `b`. Where a region or tag was
// opened only says where a notice would point, and is left out.
bool same_state(const LineState& a, const LineState& b);

// A line read with the line before it, taken in by a command's arguments
// that ran on: it has no state of its own.
constexpr std::uint32_t CONTINUED = 0x80000000u;

// The state each line of a document begins in, each kept once: most lines
// begin as the document does.
struct LineStates {
  std::vector<LineState> pool{1};      // pool[0]: the start of the document
  std::vector<std::uint32_t> of_line{0};  // index into pool, or CONTINUED
};

// Every line anew, as at the start of the document, which `start` is.
void reset_states(LineStates& s, const LineState& start, std::uint32_t lines);

// The index of a state, added to the pool when it is new. The pool is made
// anew when old states fill it.
std::uint32_t keep_state(LineStates& s, const LineState& state);

inline bool continued(const LineStates& s, std::uint32_t line) { return s.of_line[line] & CONTINUED; }
inline const LineState& state_of(const LineStates& s, std::uint32_t line) { return s.pool[s.of_line[line] & ~CONTINUED]; }
