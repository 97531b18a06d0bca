#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dict/table.h"
#include "suggest/suggest.h"

constexpr int MAX_REPLACEMENTS = MAX_SUGGESTIONS;
constexpr int NARROW_COLUMN = 19, WIDE_COLUMN = 42;

// Asked between the phases of the generation, which may take a while: true
// when the user's event is an action that settles the word, with that event
// and the action it selects (-1 for none).
struct CandidatePoll {
  bool (*poll)(void* ctx, std::uint16_t& event, int& action) = nullptr;
  void* ctx = nullptr;
};

struct ReplacementCandidates {
  std::vector<std::string> words;  // in the order asked for; empty when interrupted
  int column_width = NARROW_COLUMN;
  bool interrupted = false;
  std::uint16_t event = 0;
  int action = -1;
};

// Up to 16 replacements for `word`, the likeliest first or the one-edit
// list in byte order.
ReplacementCandidates generate_candidates(Suggester& s, const char* word, SuggestOrder order, CandidatePoll poll = {});
