#pragma once

#include <string>
#include <vector>

#include "dict/table.h"
#include "word/case.h"

// Asked between the steps of a generation, which may take a while: true
// when the caller wants it to stop at once (the user chose an action). The
// caller keeps whatever it read.
struct SuggestPoll {
  bool (*stop)(void* ctx) = nullptr;
  void* ctx = nullptr;

  bool says_stop() const { return stop && stop(ctx); }
};

// Dictionary words one edit from `word` (one byte deleted, two neighbours
// swapped, a letter substituted or inserted, an apostrophe inserted where
// that makes a contraction) and a few case repairs, in the order the edits
// are tried, each once. Stops when `limit` words are found (0: no limit);
// false when the poll stopped it.
bool one_edit_words(DictTable& t, const char* word, std::size_t limit, SuggestPoll poll,
                    std::vector<std::string>& out);

// THis: capitals at the first two bytes only (case pattern 3); such a word
// is meant capitalized.
bool two_capitals(const char* word, CasePattern pattern);

// Looks `text` up as its case pattern allows (exactly for patterns 0 and
// 3) and appends a copy when found and not there yet. The text reads as
// before afterwards.
bool try_candidate(DictTable& t, char* text, CasePattern pattern, std::vector<std::string>& out);
