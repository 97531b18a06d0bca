#pragma once

#include <cstring>

#include "scan/scanner.h"

// The state of the word being built, shared by the plain and the LaTeX rules.
struct WordScan {
  char word[WORD_STORE + 1] = {};
  int n = 0;           // stored characters
  int markup = 0;      // stored characters that are markup, not letters
  int start = 0;
  int fetched = 0;     // lines fetched since the word began
  int length = 0;      // at its end: its characters in the line
  bool escape = false; // inside a region: the previous character was an unescaped backslash
  bool too_long = false;  // more than 41 characters came: never checked
  // Only letters so far, and apostrophes between them: such a word, once
  // long enough, is legitimate.
  bool letters_only = true;

  // Stores at index n; past 41 characters the last one is overwritten.
  void store(char c) {
    word[n] = c;
    if (++n > WORD_STORE) n = WORD_STORE, too_long = true;
  }
  // Stores `len` characters as that many store() calls would. `readable`
  // bytes can be read at s: where they are sixteen and the run fits below
  // the last place (which a word too long takes), it goes in as one copy of
  // sixteen bytes, and what lands past it is never read as the word's.
  void store_run(const char* s, int len, int readable) {
    if (len <= 16 && n + 16 <= WORD_STORE && readable >= 16) {
      std::memcpy(word + n, s, 16);
      n += len;
      return;
    }
    int room = WORD_STORE - n;
    if (len <= room) {
      std::memcpy(word + n, s, static_cast<std::size_t>(len));
      n += len;
      return;
    }
    std::memcpy(word + n, s, static_cast<std::size_t>(room));
    word[WORD_STORE] = s[len - 1];
    n = WORD_STORE;
    too_long = true;
  }
  void reset() { n = markup = 0, too_long = false, letters_only = true; }
};

// The word as it is looked up (tex_lookup_form): the stored word itself when
// it holds no markup, as most words, else built in `buf`.
char* markup_lookup_form(WordScan& w, char (&buf)[WORD_STORE + 1], int& len);
inline char* lookup_form(WordScan& w, char (&buf)[WORD_STORE + 1], int& len) {
  len = w.n;
  return w.markup == 0 ? w.word : markup_lookup_form(w, buf, len);
}

// What the scanning loop does with a word that passed the length test (as
// stored, NUL-terminated in w.word): true stops the loop at that word.
using WordEnd = bool (*)(void* context, ScanContext& sc, WordScan& w);

enum class LineScan { done, stopped };

// The scanning loop of both programs: walks the line from `pos`, skipping
// what the LaTeX rules skip, and hands every word end to `on_word`. On
// `stopped`, `pos` is where the next word is looked for and w.word holds the
// word; on `done` the line is used up. `line` may have been replaced by
// following lines while a command's arguments were skipped.
LineScan scan_words(ScanContext& sc, WordScan& w, std::string& line, int& pos, TexState& state, WordEnd on_word,
                    void* context);

// The rules the loop calls on.

// The next line for a command's arguments, which replaces `line`; false at
// the end of the input.
bool fetch_line(ScanContext& sc, WordScan& w, std::string& line);

// Blanks alone, or nothing.
bool is_blank(const char* text);

// A command's argument still open at the end of the input (`from`: the
// line it began in), or cut at a blank line.
void unclosed_argument_notice(ScanContext& sc, const char* name, int len, std::uint32_t from, bool at_end);

enum class RegionStep { goes_on, line_ends };
enum class TexStep { goes_on, word_ends, line_ends };

// One character `c` (already consumed from text) inside an open region.
RegionStep region_char(const ScanContext& sc, WordScan& w, char c, const char* text, int& pos, TexState& state);

// A line that is blank ends any region but a verbatim one, as it ends a
// paragraph for TeX, with a notice.
void blank_line_ends_region(ScanContext& sc, const char* text, TexState& state);

// A dollar sign that ended a word opens inline or display math.
void open_dollar_math(const ScanContext& sc, const char* text, int& pos, TexState& state);

// One of the short verbatim characters declared. Asked of every character
// that ends a word, so the few of them are compared in place.
inline bool is_short_verb(const TexState& state, char c) {
  for (const char* v = state.short_verb; *v; ++v)
    if (*v == c) return true;
  return false;
}
// A short verbatim character at text[pos - 1] that is closed later in the
// line: the text up to the closing one is verbatim.
inline bool opens_short_verb(const TexState& state, char c, const char* text, int pos) {
  return c && is_short_verb(state, c) && std::strchr(text + pos, c) != nullptr;
}
void skip_short_verb(char c, const char* text, int& pos);

// An opening brace stored at w.n - 1: a group holding just a letter command,
// such as {\ss} or {\"o}, stays inside the word; anything else ends it,
// and is one group more to close in prose inside math.
TexStep brace_in_word(WordScan& w, const char* text, int& pos, TexState& state);

// A closing brace in prose inside math: the last closes the prose, and the
// math goes on.
void close_text_in_math(TexState& state);

// A backslash stored at w.n - 1: accents and special letters stay inside the
// word, commands end it and have their arguments skipped. Skipped arguments
// may go on into following lines, which replace `line`.
TexStep backslash_in_word(ScanContext& sc, WordScan& w, std::string& line, int& pos, TexState& state);
