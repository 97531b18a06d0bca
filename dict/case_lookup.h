#pragma once

#include "word/case.h"

struct DictTable;

// Looks the word up in the case variants its pattern allows. The variants
// are built in a copy: the word reads as before afterwards.
bool lookup_any_case(DictTable& t, char* word, int pattern);

bool check_word_case(DictTable& t, char* word, int max);
