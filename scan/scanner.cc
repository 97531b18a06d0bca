#include "scan/scanner.h"

#include <cstring>

#include "base/char_class.h"
#include "dict/case_lookup.h"
#include "scan/tex_scan.h"
#include "word/legitimacy.h"


bool next_unknown_word(ScanContext& sc, std::string& line, int& pos, char* skip_until, FoundWord& found) {
  if (line.empty()) return false;
  // The scan reads through a plain pointer to the NUL-terminated text; only
  // a command's arguments can replace the line (and move it).
  const char* text = line.c_str();
  WordScan w;
  for (;;) {
    char c = text[pos];
    if (c) ++pos;
    if (skip_until[0]) {
      if (region_char(sc, w, c, text, pos, skip_until) == RegionStep::line_ends) return false;
      if (!c) return false;
      continue;
    }
    if (w.n == 0) {
      w.start = pos - 1;
      w.fetched = 0;
    }
    w.store(c);
    bool by_command = false;
    if (is_word_letter(static_cast<unsigned char>(c))) {
      while (is_word_letter(static_cast<unsigned char>(text[pos]))) w.store(text[pos++]);
      continue;
    }
    if (c == '\'') {
      apostrophe_rule(sc, w, text, pos);
    } else if (sc.settings.tex_mode && (c == '{' || c == '\\')) {
      TexStep step = c == '{' ? brace_in_word(sc, w, text, pos) : backslash_in_word(sc, w, line, pos, skip_until);
      text = line.c_str();
      if (step == TexStep::goes_on) continue;
      if (step == TexStep::line_ends) return false;
      by_command = c == '\\';
    }
    // The character that ended the word is not part of it.
    --w.n;
    if (!w.too_long && w.n - w.markup >= sc.settings.min_len && w.n <= MAX_WORD_LEN) {
      w.word[w.n] = 0;
      if (is_legitimate(w.word, true, sc.settings)) {
        ++sc.words_checked;
        if (!check_word_case(*sc.dict, w.word, w.n)) {
          // Read the ending character again next time, unless it closed a
          // command: then the command is behind us, and an escaped % or $
          // must not start a comment or math. A NUL was never stepped over,
          // so the position already rests on it: stepping back would leave
          // it inside the word, and before the line once the word is
          // replaced by a shorter text.
          if (!by_command && c) --pos;
          std::memcpy(found.word, w.word, w.n + 1);
          found.start = w.start;
          found.lines_back = w.fetched;
          return true;
        }
      }
    }
    w.reset();
    if (sc.settings.tex_mode && c == '%' && sc.settings.percent_ignore) return false;
    if (sc.settings.tex_mode && c == '$' && sc.settings.math_ignore) open_dollar_math(text, pos, skip_until);
    if (!c) return false;
  }
}
