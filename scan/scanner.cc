#include "scan/scanner.h"

#include <array>
#include <cstring>

#include "base/char_class.h"
#include "base/encoding.h"
#include "dict/knows.h"
#include "scan/tex_scan.h"
#include "word/legitimacy.h"
#include "word/tex_letters.h"

namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

// Where a part of an identifier begins: a capital after a small letter
// (find|Last), or the last of a run of capitals before a small letter
// (HTTP|Header).
bool begins_part(const char* w, int i, int n) {
  return is_upper(w[i]) && (is_lower(w[i - 1]) || (i + 1 < n && is_upper(w[i - 1]) && is_lower(w[i + 1])));
}

// A word the document's code uses as a name.
bool is_name(const ScanContext& sc, const char* word, int n) { return sc.names && sc.names->has(word, n); }

// A word written as an identifier, each part of which a dictionary knows;
// parts shorter than the shortest word checked count as known.
bool known_parts(ScanContext& sc, const WordScan& w) {
  if (w.markup) return false;
  int from = 0, parts = 0;
  for (int i = 1; i <= w.n; ++i) {
    if (i < w.n && !begins_part(w.word, i, w.n)) continue;
    if (i == w.n && parts == 0) return false;  // one part: the word itself
    char part[WORD_STORE + 1] = {};
    const int len = i - from;
    std::memcpy(part, w.word + from, static_cast<std::size_t>(len));
    if (len >= sc.settings.min_len && len >= 2 && !knows_stored_any_case(*sc.dict, part, len) && !is_name(sc, part, len))
      return false;
    from = i, ++parts;
  }
  return true;
}

// A legitimate word, counted as checked: whether no dictionary knows it.
bool is_unknown(ScanContext& sc, WordScan& w) {
  ++sc.words_checked;
  if (holds_foreign_letter(sc, w.word, w.n)) return true;
  char buf[WORD_STORE + 1];
  static_assert(sizeof buf >= 24 && sizeof w.word >= 24, "the cache reads a word's store whole");
  int len;
  const char* form = lookup_form(w, buf, len);
  if (knows_stored_any_case(*sc.dict, form, len) || is_name(sc, form, len)) return false;
  return !sc.settings.split_identifiers || !known_parts(sc, w);
}

// The checker's test. A word of letters alone (and apostrophes between
// them) has already passed it: the scanner hands over only words of the
// checked lengths.
bool passes_checker_test(const ScanContext& sc, const WordScan& w) {
  return w.letters_only || is_legitimate(w.word, true, sc.settings);
}

// The checker's word end: a legitimate word no dictionary knows stops the scan.
bool unknown_word_end(void*, ScanContext& sc, WordScan& w) {
  return passes_checker_test(sc, w) && is_unknown(sc, w);
}

// Every legitimate word stops the scan, with its verdict.
bool checked_word_end(void* known, ScanContext& sc, WordScan& w) {
  if (w.too_long || w.n > MAX_WORD_LEN) {  // too long to look up: no dictionary holds it
    *static_cast<bool*>(known) = false;
    return true;
  }
  if (!passes_checker_test(sc, w)) return false;
  *static_cast<bool*>(known) = !is_unknown(sc, w);
  return true;
}

// The manager's: the strict word test, and words with letters no
// dictionary can hold are never taken.
bool collected_word_end(void* hook, ScanContext& sc, WordScan& w) {
  const TestedHook& tested = *static_cast<const TestedHook*>(hook);
  if (tested.call) tested.call(tested.context);
  if (!is_legitimate(w.word) || holds_foreign_letter(sc, w.word, w.n)) return false;
  char buf[WORD_STORE + 1];
  int len;
  const char* form = lookup_form(w, buf, len);
  if (knows_any_case(*sc.dict, {form, static_cast<std::size_t>(len)}) || is_name(sc, form, len)) return false;
  return !sc.settings.split_identifiers || !known_parts(sc, w);
}

// An apostrophe stored after a letter, with a letter behind it that is no
// possessive's s.
bool apostrophe_inside(const WordScan& w, const char* after) {
  return w.n >= 2 && is_word_letter(static_cast<unsigned char>(w.word[w.n - 2])) &&
         is_word_letter(static_cast<unsigned char>(*after)) && !is_possessive_s(after);
}

// Bytes that, between words, no rule looks at: neither letters nor the
// apostrophe, braces, backslash, percent and dollar of the LaTeX rules, nor
// the terminator.
const auto SEPARATOR = [] {
  std::array<bool, 256> t{};
  for (int c = 1; c < 256; ++c) t[c] = !is_word_letter(static_cast<unsigned char>(c)) && !std::strchr("'{\\%$", c);
  return t;
}();

}  // namespace

LineScan scan_words(ScanContext& sc, WordScan& w, std::string& line, int& pos, TexState& state, WordEnd on_word,
                    void* context) {
  const ScanSettings& s = sc.settings;
  // The scan reads through a plain pointer to the NUL-terminated text; only
  // a command's arguments can replace the line (and move it).
  const char* text = line.c_str();
  const char* line_end = text + line.size() + 1;  // past the terminator
  if (pos == 0 && s.tex_mode) blank_line_ends_region(sc, text, state);
  if (line.empty()) return LineScan::done;
  // Between words, runs of separators go by in a tight loop. It stops at
  // short verbatim characters too, and is not used while more than two are
  // declared, nor with a minimum length of zero, where every separator ends
  // an empty word.
  bool skip_separators;
  char verb_a, verb_b;
  auto read_short_verb = [&] {
    const char* v = state.short_verb;
    skip_separators = s.min_len > 0 && (!v[0] || !v[1] || !v[2]);
    verb_a = v[0], verb_b = v[0] ? v[1] : 0;
  };
  read_short_verb();
  for (;;) {
    if (w.n == 0 && skip_separators && !state.skip_until[0]) {
      // A closing brace may end prose inside math.
      const char brace = state.text_depth ? '}' : 0;
      for (char t = text[pos]; SEPARATOR[static_cast<unsigned char>(t)] && t != verb_a && t != verb_b && t != brace;
           t = text[pos])
        ++pos;
    }
    if (state.skip_until[0] && !w.escape) {
      // Inside a region only its delimiter's first character, a backslash,
      // a percent sign and the line's end are looked at.
      const char first = state.skip_until[0];
      for (char t = text[pos]; t && t != first && t != '\\' && t != '%'; t = text[pos]) ++pos;
    }
    char c = text[pos];
    if (c) ++pos;
    if (state.skip_until[0]) {
      if (region_char(sc, w, c, text, pos, state) == RegionStep::line_ends) return LineScan::done;
      continue;
    }
    if (w.n == 0) {
      w.start = pos - 1;
      w.fetched = 0;
    }
    w.store(c);
    bool by_command = false, short_verb = false, possessive = false;
    bool stepped_over = c != 0;  // the character that ends the word; a NUL never is
    if (is_word_letter(static_cast<unsigned char>(c))) {
      const int readable = static_cast<int>(line_end - (text + pos));
      int end = pos + word_letter_run(text + pos, readable);
      w.store_run(text + pos, end - pos, readable);
      pos = end;
      // The commonest word end, a separator no rule looks at, ends the word
      // here rather than after another round of the checks above.
      c = text[pos];
      if (!SEPARATOR[static_cast<unsigned char>(c)] || (s.tex_mode && is_short_verb(state, c))) continue;
      ++pos;
      w.store(c);
    } else if ((short_verb = s.tex_mode && opens_short_verb(state, c, text, pos))) {
      // ends the word like any separator
    } else if (c == '\'') {
      // Between letters the apostrophe is inside the word, however wrong the
      // word (do'nt, would't): it is looked up whole. A possessive's s is
      // no word of its own.
      if (apostrophe_inside(w, text + pos)) continue;
      possessive = is_possessive_s(text + pos);
    } else if (s.tex_mode && (c == '{' || c == '\\')) {
      TexStep step = c == '{' ? brace_in_word(w, text, pos, state) : backslash_in_word(sc, w, line, pos, state);
      text = line.c_str(), line_end = text + line.size() + 1;
      read_short_verb();  // a command may have declared a short verbatim character
      if (step == TexStep::goes_on) {
        w.letters_only = false;
        continue;
      }
      if (step == TexStep::line_ends) {
        w.reset();
        return LineScan::done;
      }
      by_command = c == '\\';
    }
    // The character that ended the word is not part of it.
    --w.n;
    const bool too_long = w.too_long || w.n > MAX_WORD_LEN;
    if (too_long ? sc.answer_every_word && w.letters_only && w.fetched == 0 : w.n - w.markup >= s.min_len) {
      w.word[w.n] = 0;
      w.length = (stepped_over ? pos - 1 : pos) - w.start;
      if (on_word(context, sc, w)) {
        // Read the ending character again next time, unless it closed a
        // command: then the command is behind us, and an escaped % or $
        // must not start a comment or math. Where the ending character was
        // not stepped over (a NUL), the position already rests on it.
        if (!by_command && stepped_over) --pos;
        return LineScan::stopped;
      }
    }
    w.reset();
    if (s.tex_mode && c == '}' && state.text_depth) close_text_in_math(state);
    if (possessive) ++pos;
    if (s.tex_mode && c == '%' && s.percent_ignore) return LineScan::done;
    if (s.tex_mode && c == '$' && s.math_ignore) open_dollar_math(sc, text, pos, state);
    if (short_verb) skip_short_verb(c, text, pos);
    if (!c) return LineScan::done;
  }
}

bool scan_next_word(ScanContext& sc, std::string& line, int& pos, TexState& state, WordTest test, FoundWord& found,
                    TestedHook tested) {
  WordScan w;
  found.known = false;
  sc.checker_test = test != WordTest::collected;
  WordEnd on_word = unknown_word_end;
  void* context = nullptr;
  if (test == WordTest::checked) on_word = checked_word_end, context = &found.known;
  if (test == WordTest::collected) on_word = collected_word_end, context = &tested;
  if (scan_words(sc, w, line, pos, state, on_word, context) != LineScan::stopped) return false;
  std::memcpy(found.word, w.word, w.n + 1);
  found.start = w.start;
  found.lines_back = w.fetched;
  found.length = w.length;
  return true;
}
