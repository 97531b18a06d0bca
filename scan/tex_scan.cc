#include "scan/tex_scan.h"

#include <cstdio>
#include <cstring>

#include "base/char_class.h"
#include "word/legitimacy.h"

namespace {

const char* const MATH_ENVIRONMENTS[] = {"math", "displaymath", "equation", "eqnarray", "eqnarray*"};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool is_letter(char c) { return is_ascii_letter(static_cast<unsigned char>(c)); }

struct ArgumentPlan {
  int count = 0;
  bool optional = false;        // a bracketed argument may follow (table, figure)
  const char* math = nullptr;   // a math environment: its region opens afterwards
};

// Reads the environment name of a begin command whose name ends at text[at].
ArgumentPlan plan_begin(const ScanContext& sc, const char* text, int at, ArgumentPlan plan) {
  if (!text[at]) return plan;
  char env[41];
  int e = 0;
  for (int p = at + 1; e < 40 && text[p] && text[p] != '}'; ++p) env[e++] = text[p];
  env[e] = 0;
  if (!std::strcmp(env, "array") || !std::strcmp(env, "tabular")) plan.count = 2;
  if (!std::strcmp(env, "table") || !std::strcmp(env, "figure")) plan.count = 1, plan.optional = true;
  if (sc.settings.math_ignore)
    for (const char* m : MATH_ENVIRONMENTS)
      if (!std::strcmp(env, m)) plan.math = m;
  return plan;
}

// Skips the braced arguments from text[pos], on into following lines.
void skip_arguments(ScanContext& sc, WordScan& w, std::string& line, int& pos, const ArgumentPlan& plan) {
  int depth = 0, skipped = 0;
  bool opened = false, escape = false;
  const char* text = line.c_str();
  for (;;) {
    char ch = text[pos];
    if (ch == 0 || ch == '\r' || ch == '\n' || (ch == '%' && !escape)) {
      if (!sc.fetch || !sc.fetch(sc.fetch_context, line)) return;
      text = line.c_str();
      ++w.fetched;
      pos = 0;
      escape = false;
      continue;
    }
    if (!escape && ch == '{') opened = true, ++depth;
    if (!escape && ch == '}') --depth;
    if (opened && depth == 0) opened = false, ++skipped;
    ++pos;
    if (skipped >= plan.count) {
      if (plan.optional && text[pos] == '[') {
        while (text[pos] && text[pos] != ']' && text[pos] != '\n') ++pos;
        if (text[pos] == ']') ++pos;
      }
      return;
    }
    escape = ch == '\\' && !escape;
  }
}

enum class Accent { none, belongs, word_ends };

// An accent command at text[pos] (just after the backslash), with the
// characters it consumes and the markup it adds. A letter accent without
// braces is no accent but a command name.
Accent accent(const char* text, int pos, int& consumed, int& amount) {
  char c1 = text[pos], c2 = text[pos + 1];
  std::uint8_t cls = class_of(static_cast<unsigned char>(c1));
  if (!(cls & (ACCENT_CHAR | TWO_LETTER_ACCENT)) || (is_letter(c1) && c2 != '{')) return Accent::none;
  consumed = 1;
  if (c2 != '{') {
    if (!is_letter(c2)) return Accent::word_ends;
    consumed = 2;
    amount = 2;
    return Accent::belongs;
  }
  int t = (cls & TWO_LETTER_ACCENT) ? 1 : 0;
  if (is_letter(text[pos + 2]) && is_letter(text[pos + t + 2]) && text[pos + t + 3] == '}') {
    consumed = t + 4;
    amount = 4;
    return Accent::belongs;
  }
  return Accent::word_ends;
}

// The command after a backslash, with the scan position on its first
// character. True when the word ends; otherwise `consumed` characters and
// `amount` of markup belong to the word.
bool skip_tex_command(ScanContext& sc, WordScan& w, std::string& line, int& pos, char* skip_until,
                      int& consumed, int& amount) {
  const char* text = line.c_str();
  Accent a = accent(text, pos, consumed, amount);
  if (a != Accent::none) {
    pos += consumed;
    return a == Accent::word_ends;
  }
  int nl = 0;
  while (nl < 40 && is_letter(text[pos + nl])) ++nl;
  if (nl == 0) {
    ++pos;  // \\ or an escaped special character: never a comment or math
    return true;
  }
  int letters = 0;
  if (special_letter_name(text + pos, nl, letters)) {
    pos += nl;
    consumed = nl;
    amount = 3 - letters;
    return false;
  }
  const std::string* entry = find_tex_command(*sc.commands, text + pos, nl);
  if (!entry) {
    pos += nl;
    return true;
  }
  ArgumentPlan plan;
  plan.count = (*entry)[0] - '0';
  if (entry == &sc.commands->entries[0]) plan = plan_begin(sc, text, pos + nl, plan);
  pos += nl;
  if (plan.count == 0) {
    if (is_space(text[pos])) {
      while (is_space(text[pos])) ++pos;
      while (text[pos] && !is_space(text[pos]) && text[pos] != '\\' && text[pos] != '%') ++pos;
      return true;
    }
    plan.count = 1;
  }
  skip_arguments(sc, w, line, pos, plan);
  if (plan.math) std::snprintf(skip_until, SKIP_MAX + 1, "\\end{%s}", plan.math);
  return true;
}

}  // namespace

bool scan_legitimate(const ScanContext& sc, const char* word) {
  return sc.checker_test ? is_legitimate(word, true, sc.settings) : is_legitimate(word, false);
}

void apostrophe_rule(const ScanContext& sc, WordScan& w, const char* text, int& pos) {
  int n = w.n;
  int p = pos;
  while (is_word_letter(static_cast<unsigned char>(text[p]))) {
    w.word[n] = text[p++];
    if (++n > WORD_STORE) n = WORD_STORE, w.too_long = true;
  }
  w.word[n] = 0;
  if (scan_legitimate(sc, w.word)) {
    w.n = n + 1;  // the word end drops one character: keep them all
    pos = p;
  }
}

int special_letter_name(const char* name, int len, int& letters) {
  if (len == 2) {
    char a = static_cast<char>(ascii_lower(static_cast<unsigned char>(name[0])));
    char b = static_cast<char>(ascii_lower(static_cast<unsigned char>(name[1])));
    bool pair = (a == 'o' && b == 'e') || (a == 'a' && (b == 'a' || b == 'e'));
    bool ss = name[0] == 's' && name[1] == 's';
    if (pair || ss) {
      letters = ss ? 2 : 1;
      return 2;
    }
  }
  if (len == 1 && (name[0] == 'o' || name[0] == 'O' || name[0] == 'l' || name[0] == 'L')) {
    letters = 1;
    return 1;
  }
  return 0;
}

RegionStep region_char(const ScanContext& sc, WordScan& w, char c, const char* text, int& pos, char* skip_until) {
  if (!w.escape && sc.settings.percent_ignore && c == '%') return RegionStep::line_ends;
  std::size_t d = std::strlen(skip_until);
  if (!w.escape && c && std::strncmp(text + pos - 1, skip_until, d) == 0) {
    pos += static_cast<int>(d) - 1;
    skip_until[0] = 0;
    w.escape = false;
    return RegionStep::goes_on;
  }
  w.escape = c == '\\' && !w.escape;
  return c ? RegionStep::goes_on : RegionStep::line_ends;
}

void open_dollar_math(const char* text, int& pos, char* skip_until) {
  if (text[pos] == '$') {
    ++pos;
    std::strcpy(skip_until, "$$");
  } else {
    std::strcpy(skip_until, "$");
  }
}

TexStep brace_in_word(const ScanContext& sc, WordScan& w, const char* text, int& pos) {
  int k = 0;
  bool closed = false;
  while (k < 4 && text[pos + k] && !closed) {
    closed = text[pos + k] == '}';
    w.word[w.n + k] = text[pos + k];
    ++k;
  }
  w.word[w.n + k] = 0;
  if (!closed || !scan_legitimate(sc, w.word)) return TexStep::word_ends;
  w.markup += text[pos] == '\\' ? 3 : 2;
  pos += k;
  w.n += k;
  if (w.n > WORD_STORE) w.n = WORD_STORE, w.too_long = true;
  return TexStep::goes_on;
}

TexStep backslash_in_word(ScanContext& sc, WordScan& w, std::string& line, int& pos, char* skip_until) {
  char next = line.c_str()[pos];
  if (!next) return TexStep::line_ends;  // the word in front is dropped
  if (next == '-') {
    w.store(next);
    ++pos;
    w.markup = 2;
    return TexStep::goes_on;
  }
  if (sc.settings.math_ignore && (next == '(' || next == '[')) {
    ++pos;
    std::strcpy(skip_until, next == '(' ? "\\)" : "\\]");
    return TexStep::word_ends;
  }
  int from = pos, consumed = 0, amount = 0;
  if (skip_tex_command(sc, w, line, pos, skip_until, consumed, amount)) return TexStep::word_ends;
  for (int i = from; i < from + consumed; ++i) w.store(line[i]);
  w.markup += amount;
  return TexStep::goes_on;
}
