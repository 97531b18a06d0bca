#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dict/table.h"

constexpr int MAX_REPLACEMENTS = 16;
constexpr int NARROW_COLUMN = 19, WIDE_COLUMN = 42;

// Asked between the phases of the generation, which may take a while: true
// when the user's event is an action that settles the word, with that event
// and the action it selects (-1 for none).
struct CandidatePoll {
  bool (*poll)(void* ctx, std::uint16_t& event, int& action) = nullptr;
  void* ctx = nullptr;
};

struct ReplacementCandidates {
  std::vector<std::string> words;  // sorted and distinct; unsorted when interrupted
  int column_width = NARROW_COLUMN;
  bool interrupted = false;
  std::uint16_t event = 0;
  int action = -1;
};

// Dictionary words one edit away from `word`, and a few case repairs.
ReplacementCandidates generate_candidates(DictTable& t, const char* word, CandidatePoll poll = {});

// Looks `text` up as its case pattern allows (exactly for patterns 0 and
// 3) and appends a copy when found. The text reads as before afterwards.
bool try_candidate(DictTable& t, char* text, int pattern, std::vector<std::string>& out);
