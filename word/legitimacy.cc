#include "word/legitimacy.h"

#include <cstdio>

#include "base/char_class.h"
#include "word/tex_letters.h"

namespace {

const char* const TEX_COMMAND = "Wrong (La)TeX command in word.";
const char* const APOSTROPHE = "The apostrophe (') can occur only between letters, never as \"*'s\".";
const char* const LENGTH = "A word must have length in between 2 and 40.";

void print_line(void*, const char* line) { std::printf("%s\n", line); }

bool letter_at(const char* s) { return is_word_letter(static_cast<unsigned char>(*s)); }

// Between letters (don't, o'clock, rock'n'roll), but not as a possessive
// (possessives are never words here: the word before it is).
bool apostrophe_ok(const unsigned char* w, int i) {
  if (i < 1 || !is_word_letter(w[i - 1]) || !is_word_letter(w[i + 1])) return false;
  return !is_possessive_s(reinterpret_cast<const char*>(w + i + 1));
}

// Length of the discretionary hyphen or the letter command at w[i] == '\\',
// or 0.
int backslash_command(const unsigned char* w, int i) {
  if (w[i + 1] == '-') return 2;
  return tex_letter_at(reinterpret_cast<const char*>(w + i)).length;
}

}  // namespace

bool is_possessive_s(const char* s) {
  return (s[0] == 's' || s[0] == 'S') && !letter_at(s + 1) && !(s[1] == '\'' && letter_at(s + 2));
}

LegitimacyReport console_report() { return {print_line, nullptr}; }

const char* legitimacy_problem(const char* word, int min_len, char* buf) {
  const auto* w = reinterpret_cast<const unsigned char*>(word);
  int i = 0;
  for (;;) {
    unsigned char c = w[i];
    if (c == 0) break;
    if (is_word_letter(c)) {
      ++i;
    } else if (c == '\'') {
      if (!apostrophe_ok(w, i)) return APOSTROPHE;
      ++i;
    } else if (c == '\\') {
      int n = backslash_command(w, i);
      if (n == 0) return TEX_COMMAND;
      i += n;
    } else if (c == '{' && w[i + 1] == '}') {
      i += 2;
    } else if (c == '{' && w[i + 1] == '\\') {
      int n = tex_letter_at(word + i + 1).length;
      if (n == 0 || w[i + 1 + n] != '}') return TEX_COMMAND;
      i += n + 2;
    } else {
      std::snprintf(buf, 96, "'%c' cannot be (normally) used in a word.", c);
      return buf;
    }
  }
  if (i < min_len || i > MAX_WORD_LEN) return LENGTH;
  return nullptr;
}

bool is_legitimate(const char* word, bool use_min_len, const ScanSettings& settings) {
  char buf[96];
  return !legitimacy_problem(word, use_min_len ? settings.min_len : 2, buf);
}

bool is_legitimate(const char* word, const LegitimacyReport& report) {
  char buf[96];
  const char* problem = legitimacy_problem(word, 2, buf);
  if (problem && report.print) report.print(report.context, problem);
  return !problem;
}

bool is_plain_or_legitimate(const char* word, bool use_min_len, const ScanSettings& settings) {
  if (!settings.tex_mode) {
    for (const auto* p = reinterpret_cast<const unsigned char*>(word); *p; ++p)
      if (!is_word_letter(*p) && *p != '\'') return false;
  }
  return is_legitimate(word, use_min_len, settings);
}
