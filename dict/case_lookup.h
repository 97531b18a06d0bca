#pragma once

#include "word/case.h"

struct DictTable;

// Looks the word up in the case variants its pattern allows. The variants
// are built in a copy: the word reads as before afterwards.
bool lookup_any_case(DictTable& t, char* word, int pattern);

// Whether a dictionary knows the word in a case its pattern allows, the
// pattern read from at most `max` bytes.
bool check_word_case(DictTable& t, char* word, int max);

// The same for a word whose length the caller knows: `len` bytes, none of
// them zero, and the terminator after them.
bool check_word_of_length(DictTable& t, char* word, int len);

// The same for a word at the start of a buffer of at least 24 bytes (a
// scanner's word store), which the cache's key is read from whole.
bool check_word_in_store(DictTable& t, char* word, int len);
