#pragma once

#include <string>
#include <vector>

#include "dict/table.h"
#include "suggest/commonness.h"
#include "suggest/edit_cost.h"
#include "suggest/one_edit.h"
#include "suggest/word_index.h"

constexpr int MAX_SUGGESTIONS = 16;

// ranked: best first, from one edit, a second edit and sound-alikes;
// byte_order: only words one edit away, sorted by byte value.
enum class SuggestOrder { ranked, byte_order };

// What decides the rank of a candidate; lower scores come first. The
// weights, with those of the edit cost, were searched on real misspellings
// (bench/suggest_tune).
struct RankWeights {
  EditWeights edit;
  float rarity = 0.199f;       // per ten commonness levels (10 .. 95); below 10 the same as 10
  float unlisted = 0.39f;      // beyond level 70, for a word no level lists
  float frequent = 1.1f;       // at level 1 (the), less by ninths to level 9 (set on running text)
  float sound_match = 0.469f;  // the candidate sounds as the word does
  float sound_near = 0.181f;   // its sound is one edit from the word's
  float second_edit = 0.208f;  // two unit edits away
  float further_edit = 0.151f; // each unit edit beyond two
  float far = 0.399f;          // further: found by its sound alone
  float first_letter = 0.5f;   // the first letter differs
  float last_letter = 0.154f;  // the last letter differs: an ending (s, ed, ly) is seldom the slip
  float case_change = 0.795f;  // a capital the typed word does not have (fyle: Kyle)
};

// Everything a suggestion needs; the index is built from the table at the
// first ranked request.
struct Suggester {
  DictTable* dict = nullptr;
  const Commonness* commonness = nullptr;
  RankWeights weights;
  WordIndex index;
  std::vector<std::string> added;  // to the table after the index was built
};

struct Suggestions {
  std::vector<std::string> words;
  bool interrupted = false;  // the poll stopped it; `words` is then empty
};

// At most 16 replacements for `word`, each confirmed by the ordinary lookup.
Suggestions suggest(Suggester& s, const char* word, SuggestOrder order, SuggestPoll poll = {});

// A word the table gained after the index was built (an add to the user
// or file dictionary); removed words need no notice, the lookup drops them.
void note_added_word(Suggester& s, const char* word);

// The ranked list, for callers that take a word and print its candidates.
std::vector<std::string> ranked_suggestions(Suggester& s, const char* word);
