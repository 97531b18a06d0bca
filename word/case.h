#pragma once

#include <string>

enum CasePattern : int { CASE_LOWER = 0, CASE_CAPITALIZED = 1, CASE_ALL_CAPS = 2, CASE_MIXED = 3 };

// Classifies the first `max` bytes (or up to the terminator). Only ASCII A-Z
// count as capitals; an apostrophe counts as neither.
CasePattern case_pattern(const char* word, int max);

// Whether a word met in the text is a word decided about earlier in one of
// the case variants the case-tolerant lookup tries for the met word's
// pattern: after flimp, Flimp and FLIMP are the same word; after Flimp,
// FLIMP is and flimp is not. `raise` then says what the decision's text
// needs to match the met word: CASE_LOWER nothing, CASE_CAPITALIZED its
// first letter raised, CASE_ALL_CAPS every letter raised.
bool is_case_variant(const std::string& met, const std::string& decided, CasePattern& raise);

// The text with its first letter (CASE_CAPITALIZED) or every letter
// (CASE_ALL_CAPS) raised; other patterns leave it as it is.
std::string in_case(std::string text, CasePattern pattern);
