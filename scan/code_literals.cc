#include "scan/code_literals.h"

#include <cstring>

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_word_char(char c) { return is_letter(c) || is_digit(c) || c == '_'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The text between from and to, and the walk through it.
struct Walk {
  std::string_view s;
  std::size_t to;
  bool at(std::size_t i, char c) const { return i < to && s[i] == c; }
  std::size_t while_in(std::size_t i, bool (*in)(char), std::size_t most) const {
    const std::size_t end = std::min(to, i + most);
    while (i < end && in(s[i])) ++i;
    return i;
  }
  // Past the bracket that closes the one at i, nested ones counted; `to`
  // where none does.
  std::size_t past_closing(std::size_t i, char open, char close) const {
    int depth = 0;
    for (; i < to; ++i) {
      if (s[i] == open) ++depth;
      else if (s[i] == close && --depth == 0) return i + 1;
    }
    return to;
  }
  bool word_starts(std::size_t i, std::size_t from) const { return i == from || !is_word_char(s[i - 1]); }
};

// The escape at i (a backslash): where it ends.
std::size_t escape_end(const Walk& w, std::size_t i, bool escapes) {
  const char c = i + 1 < w.to ? w.s[i + 1] : 0;
  if (!escapes) return is_letter(c) ? i + 2 : i + 1;  // a pattern's \d, \w, \b
  switch (c) {
    case 'x': return w.while_in(i + 2, is_hex, 8);
    case 'u':
    case 'N':
      if (w.at(i + 2, '{')) return w.past_closing(i + 2, '{', '}');
      return w.while_in(i + 2, is_hex, 4);
    case 'U': return w.while_in(i + 2, is_hex, 8);
    case '(': return w.past_closing(i + 1, '(', ')');  // Swift's \(expression)
    default:
      if (c >= '0' && c <= '7') return w.while_in(i + 1, [](char d) { return d >= '0' && d <= '7'; }, 3);
      return std::min(i + 2, w.to);
  }
}

// A conversion of printf or strftime at i (a percent sign): where it ends,
// or i where it is none ("100% sure").
std::size_t conversion_end(const Walk& w, std::size_t i) {
  std::size_t j = i + 1;
  if (w.at(j, '%')) return j + 1;
  if (w.at(j, '(')) {
    const std::size_t close = w.s.substr(0, w.to).find(')', j);
    if (close == std::string_view::npos || close - j > 40) return i;
    j = close + 1;
  }
  while (j < w.to && std::strchr("-+#0'", w.s[j])) ++j;
  j = w.while_in(j, [](char d) { return is_digit(d) || d == '*'; }, 8);
  if (w.at(j, '.')) j = w.while_in(j + 1, [](char d) { return is_digit(d) || d == '*'; }, 8);
  j = w.while_in(j, [](char d) { return d == 'h' || d == 'l' || d == 'L' || d == 'q' || d == 'j' || d == 'z' || d == 't'; }, 2);
  return j < w.to && is_letter(w.s[j]) ? j + 1 : i;
}

// A placeholder of a format string at i (an opening brace): {}, {0},
// {name}, {0:>8}, {{ for a brace; where it ends, or i where it is none.
std::size_t placeholder_end(const Walk& w, std::size_t i, bool braces_code) {
  if (w.at(i + 1, '{')) return i + 2;
  if (braces_code) return w.past_closing(i, '{', '}');
  for (std::size_t j = i + 1; j < w.to && j < i + 64; ++j) {
    if (w.s[j] == '}') return j + 1;
    if (w.s[j] == ' ' || w.s[j] == '\t' || w.s[j] == '{') return i;
  }
  return i;
}

// An interpolation at i ($ or #): where it ends, or i where it is none.
std::size_t interpolation_end(const Walk& w, std::size_t i) {
  if (w.s[i] == '#') return w.at(i + 1, '{') ? w.past_closing(i + 1, '{', '}') : i;
  if (w.at(i + 1, '{')) return w.past_closing(i + 1, '{', '}');
  if (w.at(i + 1, '(')) return w.past_closing(i + 1, '(', ')');
  if (i + 1 < w.to && is_word_char(w.s[i + 1])) return w.while_in(i + 1, is_word_char, w.to);
  if (i + 1 < w.to && std::strchr("@*#?$!<^-", w.s[i + 1])) return i + 2;
  return i;
}

// Text in backquotes at i: past the closing one, or i where none closes it.
std::size_t backquoted_end(const Walk& w, std::size_t i) {
  const std::size_t close = w.s.substr(0, w.to).find('`', i + 1);
  return close == std::string_view::npos ? i : close + 1;
}

// A documentation tag at i (@ or \ where a word begins): @param, \brief,
// {@link x}; where it ends, or i where it is none.
std::size_t tag_end(const Walk& w, std::size_t i, std::size_t from) {
  if (w.s[i] == '{') return w.at(i + 1, '@') ? w.past_closing(i, '{', '}') : i;
  if (!w.word_starts(i, from) || i + 1 >= w.to || !is_letter(w.s[i + 1])) return i;
  return w.while_in(i + 1, is_letter, 40);
}

// The runs between the stretches that `code_end` says are code.
template <typename CodeEnd>
void add_between(std::string_view line, std::size_t from, std::size_t to, ProseRuns& prose, CodeEnd code_end) {
  const Walk w{line, std::min(to, line.size())};
  std::size_t run = from;
  for (std::size_t i = from; i < w.to;) {
    const std::size_t end = code_end(w, i);
    if (end == i) {
      ++i;
      continue;
    }
    prose.add(static_cast<std::uint32_t>(run), static_cast<std::uint32_t>(i));
    run = i = end;
  }
  prose.add(static_cast<std::uint32_t>(run), static_cast<std::uint32_t>(w.to));
}

}  // namespace

void add_string_text(std::string_view line, std::size_t from, std::size_t to, LiteralText how, ProseRuns& prose) {
  add_between(line, from, to, prose, [how](const Walk& w, std::size_t i) {
    switch (w.s[i]) {
      case '\\': return escape_end(w, i, how.escapes);
      case '%': return conversion_end(w, i);
      case '{': return placeholder_end(w, i, how.braces_code);
      case '$':
      case '#': return how.interpolates ? interpolation_end(w, i) : i;
      case '`': return backquoted_end(w, i);
      default: return i;
    }
  });
}

void add_comment_text(std::string_view line, std::size_t from, std::size_t to, ProseRuns& prose) {
  add_between(line, from, to, prose, [from](const Walk& w, std::size_t i) {
    switch (w.s[i]) {
      case '@':
      case '\\':
      case '{': return tag_end(w, i, from);
      case '`': return backquoted_end(w, i);
      default: return i;
    }
  });
}
