// What a word, a '<<', a '/' or a quote opens in code, in the languages
// whose strings have prefixes, heredocs, patterns or character literals.
#include <algorithm>

#include "scan/code_line.h"

namespace {

using In = CodeState::In;

bool is_one_of(std::string_view word, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

// Python's r"", b"", f"" and their pairs: a raw string has no escapes, an
// f-string's braces hold code.
std::size_t prefixed_string(CodeLine& l, std::string_view prefix, std::size_t i) {
  LiteralText how;
  for (char c : prefix) {
    if (c == 'r' || c == 'R') how.escapes = false;
    if (c == 'f' || c == 'F') how.braces_code = true;
  }
  how.interpolates = false;
  const std::size_t n = l.at(i, "\"\"\"") || l.at(i, "'''") ? 3 : 1;
  l.open(In::string, l.b.substr(i, n), l.b.substr(i, n), how);
  l.s.one_line = n == 1;
  return i + n;
}

// C++'s R"delimiter(...)delimiter".
std::size_t cpp_raw_string(CodeLine& l, std::size_t i) {
  const std::size_t paren = l.b.find('(', i + 1);
  if (paren == std::string_view::npos || paren - i - 1 > 16) return i;
  const std::string_view delimiter = l.b.substr(i + 1, paren - i - 1);
  if (delimiter.find_first_of(" \t\\)\"") != std::string_view::npos) return i;
  LiteralText how;
  how.escapes = how.interpolates = false;
  l.open(In::string, l.b.substr(i - 1, paren - i + 2), ")" + std::string(delimiter) + "\"", how);
  return paren + 1;
}

// Rust's r"..." and r#"..."#.
std::size_t rust_raw_string(CodeLine& l, std::size_t i) {
  std::size_t quote = i;
  while (quote < l.b.size() && l.b[quote] == '#') ++quote;
  if (!l.at(quote, '"') || quote - i > 8) return i;
  LiteralText how;
  how.escapes = how.interpolates = false;
  l.open(In::string, l.b.substr(i, quote - i + 1), "\"" + std::string(quote - i, '#'), how);
  return quote + 1;
}

// C#'s @"...", where "" is a quote and a backslash is itself.
std::size_t verbatim_string(CodeLine& l, std::size_t i) {
  const std::size_t quote = l.b.find('"', i);
  LiteralText how;
  how.escapes = how.interpolates = false;
  l.open(In::string, "@\"", "\"", how);
  l.s.doubled_quote = true;
  return quote + 1;
}

char closing_of(char open) {
  switch (open) {
    case '(': return ')';
    case '[': return ']';
    case '{': return '}';
    case '<': return '>';
    default: return open;
  }
}

// Perl's quote-like operators: q// and qq// are strings; m//, s///, tr///,
// y///, qr//, qw// and qx// are code, to the end of their line at most.
std::size_t perl_quote(CodeLine& l, std::string_view op, std::size_t i) {
  const char open = l.b[i];
  if (is_code_word_char(open) || open == ' ' || open == '\t' || std::strchr("=,;)>-", open)) return i;
  const char close = closing_of(open);
  if (op == "q" || op == "qq") {
    LiteralText how;
    how.interpolates = op == "qq";
    l.open(In::string, std::string(op) + open, std::string(1, close), how);
    return i + 1;
  }
  const int parts = (op == "s" || op == "tr" || op == "y") && close == open ? 2 : 1;
  std::size_t j = i + 1;
  for (int p = 0; p < parts && j <= l.b.size(); ++p) {
    while (j < l.b.size() && l.b[j] != close) j += l.b[j] == '\\' ? 2 : 1;
    ++j;
  }
  return std::min(j, l.b.size());
}

}  // namespace

std::size_t open_after_word(CodeLine& l, std::size_t word_from, std::size_t i) {
  const CodeSyntax& x = l.syntax;
  const std::string_view word = l.b.substr(word_from, i - word_from);
  const char next = i < l.b.size() ? l.b[i] : 0;
  const bool quote = next == '"' || next == '\'';
  if (x.has(STRING_PREFIXES) && quote && word.find_first_not_of("rRbBuUfF") == std::string_view::npos && word.size() <= 2)
    return prefixed_string(l, word, i);
  if (x.has(RAW_PREFIXES)) {
    if (word == "@") return verbatim_string(l, i);
    if (next == '"' && is_one_of(word, {"R", "u8R", "uR", "UR", "LR"})) return std::max(cpp_raw_string(l, i), i);
    if ((next == '"' || next == '#') && is_one_of(word, {"r", "br", "cr"})) return std::max(rust_raw_string(l, i), i);
  }
  const char before = word_from > 0 ? l.b[word_from - 1] : ' ';
  if (x.has(POD) && next && !std::strchr("$@%&>", before) && is_one_of(word, {"q", "qq", "qw", "qr", "qx", "m", "s", "tr", "y"}))
    return perl_quote(l, word, i);
  return i;
}

std::size_t open_heredoc(CodeLine& l, std::size_t i) {
  std::size_t j = i + 2;
  const bool indented = l.at(j, '-') || l.at(j, '~');
  if (indented) ++j;
  if (l.syntax.has(BLANK_HEREDOCS))
    while (l.at(j, ' ') || l.at(j, '\t')) ++j;
  bool interpolates = true;
  std::string_view word;
  if (l.at(j, '\'') || l.at(j, '"')) {
    const std::size_t close = l.b.find(l.b[j], j + 1);
    if (close == std::string_view::npos) return i + 2;
    interpolates = l.b[j] == '"';
    word = l.b.substr(j + 1, close - j - 1);
    j = close + 1;
  } else {
    if (l.at(j, '\\') && l.syntax.has(BLANK_HEREDOCS)) ++j, interpolates = false;
    const std::size_t from = j;
    if (j >= l.b.size() || !is_code_letter(l.b[j])) return i + 2;
    while (j < l.b.size() && is_code_word_char(l.b[j])) ++j;
    word = l.b.substr(from, j - from);
  }
  if (word.empty() || word.size() > CODE_DELIMITER_MAX) return j;
  std::memcpy(l.s.heredoc, word.data(), word.size());
  l.s.heredoc[word.size()] = 0;
  l.s.heredoc_how = LiteralText{interpolates, interpolates, false};
  l.s.heredoc_indented = indented;
  return j;
}

std::size_t skip_pattern(CodeLine& l, std::size_t i) {
  const bool value_begins = l.last == 0 || std::strchr("(,=:[!&|?{};+-*%<>~^", l.last) ||
                            is_one_of(l.last_word, {"return", "typeof", "case", "in", "of", "delete", "void", "throw",
                                                    "new", "else", "do", "yield", "await"});
  if (!value_begins) return i + 1;
  bool in_class = false;
  for (std::size_t j = i + 1; j < l.b.size(); ++j) {
    const char c = l.b[j];
    if (c == '\\') ++j;
    else if (c == '[') in_class = true;
    else if (c == ']') in_class = false;
    else if (c == '/' && !in_class) {
      ++j;
      while (j < l.b.size() && is_code_letter(l.b[j])) ++j;  // its flags
      return j;
    }
  }
  return i + 1;  // no pattern closes on the line: a division
}

std::size_t skip_char_literal(CodeLine& l, std::size_t i) {
  if (l.at(i + 1, '\\')) {
    const std::size_t close = l.b.find('\'', i + 3);
    return close != std::string_view::npos && close - i <= 12 ? close + 1 : i + 1;
  }
  if (i + 1 >= l.b.size()) return i + 1;
  const auto lead = static_cast<unsigned char>(l.b[i + 1]);
  const std::size_t len = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return l.at(i + 1 + len, '\'') ? i + 2 + len : i + 1;
}
