#pragma once

#include "word/scan_settings.h"

constexpr int MAX_WORD_LEN = 40;

// Length of the special-letter command name at `p` (just after a backslash):
// 2 for oe, aa, ae (any case) and ss; 1 for o, O, l, L; 0 for none. A name
// counts only when no ASCII letter follows it.
int special_letter(const char* p);

// Null when `word` is legitimate with the given minimum length; otherwise the
// reason, written into `buf` (at least 96 bytes) and returned.
const char* legitimacy_problem(const char* word, int min_len, char* buf);

// The checker's test: minimum 2, or min_len when use_min_len is set.
bool is_legitimate(const char* word, bool use_min_len, const ScanSettings& settings);

// The manager's test: with `report` set, a rejection prints its reason through
// `legitimacy_reporter`, followed by a line end.
bool is_legitimate(const char* word, bool report);

// Where the manager's reasons go (its work area once the screen exists).
extern void (*legitimacy_reporter)(const char* line);

// Checker, tex_mode off: anything but word letters and apostrophes is rejected
// before the full test runs.
bool is_plain_or_legitimate(const char* word, bool use_min_len, const ScanSettings& settings);
