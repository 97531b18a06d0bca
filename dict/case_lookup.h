#pragma once

// The case-tolerant lookup and its verdict cache, for dict/knows.cc and the
// dictionary's own tests; every other caller asks knows_any_case.
#include "word/case.h"

struct DictTable;

// Looks the word up in the case variants its pattern allows. The variants
// are built in a copy: the word reads as before afterwards.
bool lookup_any_case(const DictTable& t, const char* word, CasePattern pattern);

// Whether a dictionary knows the word in a case its pattern allows, the
// pattern read from at most `max` bytes.
bool check_word_case(const DictTable& t, const char* word, int max);

// The same for a word whose length the caller knows: `len` bytes, none of
// them zero, and the terminator after them.
bool check_word_of_length(const DictTable& t, const char* word, int len);

// (knows_stored_any_case, the scanner's form, is defined here too: it
// shares the cached lookup.)
