#pragma once

enum CasePattern : int { CASE_LOWER = 0, CASE_CAPITALIZED = 1, CASE_ALL_CAPS = 2, CASE_MIXED = 3 };

// Classifies the first `max` bytes (or up to the terminator). Only ASCII A-Z
// count as capitals.
int case_pattern(const char* word, int max);
