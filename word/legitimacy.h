#pragma once

#include "word/scan_settings.h"

constexpr int MAX_WORD_LEN = 40;

// The s of a possessive (or of it's) at s, after an apostrophe: an s that
// no letter follows, nor another apostrophe with a letter.
bool is_possessive_s(const char* s);

// Null when `word` is legitimate with the given minimum length; otherwise the
// reason, written into `buf` (at least 96 bytes) and returned.
const char* legitimacy_problem(const char* word, int min_len, char* buf);

// The checker's test: minimum 2, or min_len when use_min_len is set.
bool is_legitimate(const char* word, bool use_min_len, const ScanSettings& settings);

// Where the manager's reasons for rejecting a word go, one line each: the
// console (console_report), or its work area once the screen exists. An
// empty report says nothing.
struct LegitimacyReport {
  void (*print)(void* context, const char* line) = nullptr;
  void* context = nullptr;
};

// Each reason on standard output, followed by a line end.
LegitimacyReport console_report();

// The manager's test; a rejection prints its reason through `report`.
bool is_legitimate(const char* word, const LegitimacyReport& report = {});

// Checker, tex_mode off: anything but word letters and apostrophes is rejected
// before the full test runs.
bool is_plain_or_legitimate(const char* word, bool use_min_len, const ScanSettings& settings);
