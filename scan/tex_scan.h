#pragma once

#include "scan/scanner.h"

// The state of the word being built, shared by the plain and the LaTeX rules.
struct WordScan {
  char word[64] = {};  // room for a braced group copied behind 41 characters
  int n = 0;           // stored characters
  int markup = 0;      // stored characters that are markup, not letters
  int start = 0;
  int fetched = 0;     // lines fetched since the word began
  bool escape = false; // inside a region: the previous character was an unescaped backslash
  bool too_long = false;  // more than 41 characters came: never checked

  // Stores at index n; past 41 characters the last one is overwritten.
  void store(char c) {
    word[n] = c;
    if (++n > WORD_STORE) n = WORD_STORE, too_long = true;
  }
  void reset() { n = markup = 0, too_long = false; }
};

// The word test as each program's scanner makes it: the checker with its
// min_len, the manager with the minimum of 2.
bool scan_legitimate(const ScanContext& sc, const char* word);

// An apostrophe stored at w.n - 1: the letters after it join the word when
// the whole is a contraction the word test accepts. Either way the word ends.
void apostrophe_rule(const ScanContext& sc, WordScan& w, const char* text, int& pos);

enum class RegionStep { goes_on, line_ends };
enum class TexStep { goes_on, word_ends, line_ends };

// One character `c` (already consumed from text) inside an open region.
RegionStep region_char(const ScanContext& sc, WordScan& w, char c, const char* text, int& pos, char* skip_until);

// A dollar sign that ended a word opens inline or display math.
void open_dollar_math(const char* text, int& pos, char* skip_until);

// An opening brace stored at w.n - 1: a short group such as {\ss} or {}
// stays inside the word.
TexStep brace_in_word(const ScanContext& sc, WordScan& w, const char* text, int& pos);

// A backslash stored at w.n - 1: accents and special letters stay inside the
// word, commands end it and have their arguments skipped.
// Skipped arguments may go on into following lines, which replace `line`.
TexStep backslash_in_word(ScanContext& sc, WordScan& w, std::string& line, int& pos, char* skip_until);

// Length of a special-letter command name (oe, aa, ae in any case, ss; o, O,
// l, L) and, through `letters`, how many letters it stands for; 0 for none.
int special_letter_name(const char* name, int len, int& letters);
