#pragma once

struct DictTable;

enum CasePattern : int { CASE_LOWER = 0, CASE_CAPITALIZED = 1, CASE_ALL_CAPS = 2, CASE_MIXED = 3 };

// Classifies the first `max` bytes (or up to the terminator). Only ASCII A-Z
// count as capitals.
int case_pattern(const char* word, int max);

// Looks the word up in the case variants its pattern allows. The variants
// are built in a copy: the word reads as before afterwards.
bool lookup_any_case(DictTable& t, char* word, int pattern);

bool check_word_case(DictTable& t, char* word, int max);
