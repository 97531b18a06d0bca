#include "scan/code.h"

#include <algorithm>
#include <cstdio>

#include "scan/code_line.h"

namespace {

using In = CodeState::In;

void copy_text(char* to, std::size_t room, std::string_view text) {
  const std::size_t n = std::min(room - 1, text.size());
  std::memcpy(to, text.data(), n);
  to[n] = 0;
}

// A string of one word that is no prose: a key, a mode, an encoding, a
// format ("store_true", "utf-8", "%s\n", "text/plain"); one of letters and
// the punctuation that ends a sentence ("Done.") is prose.
bool is_code_token(std::string_view text) {
  if (text.empty() || text.find_first_of(" \t") != std::string_view::npos) return false;
  while (!text.empty() && std::strchr(".,!?:;", text.back())) text.remove_suffix(1);
  return text.find_first_of("_./\\-=<>+*&|[](){}@#$%^~0123456789:") != std::string_view::npos;
}

// The text of a string from i: up to its end, which it passes.
std::size_t read_string(CodeLine& l, std::size_t i) {
  CodeState& s = l.s;
  const std::string_view close = s.close;
  std::size_t j = i;
  while (j < l.b.size()) {
    const char c = l.b[j];
    if (c == '\\' && s.how.escapes) j += 2;
    else if (s.doubled_quote && l.at(j, "\"\"")) j += 2;
    else if (s.template_string && l.at(j, "${")) j = std::max(j + 2, std::min(l.b.size(), l.b.find('}', j)));
    else if (c == close[0] && l.at(j, close)) break;
    else ++j;
  }
  const std::size_t end = std::min(j, l.b.size());
  const bool begun_here = s.opened_line == l.number && i > 0;
  if (!(begun_here && end < l.b.size() && is_code_token(l.b.substr(i, end - i)))) add_string_text(l.b, i, end, s.how, l.out.prose);
  if (end >= l.b.size()) return l.b.size();
  s.in = In::code;
  return end + close.size();
}

std::size_t read_block_comment(CodeLine& l, std::size_t i) {
  const std::size_t end = l.b.find("*/", i);
  add_comment_text(l.b, i, std::min(end, l.b.size()), l.out.prose);
  if (end == std::string_view::npos) return l.b.size();
  l.s.in = In::code;
  return end + 2;
}

// A comment from i to the end of the line.
std::size_t line_comment(CodeLine& l, std::size_t i) {
  add_comment_text(l.b, i, l.b.size(), l.out.prose);
  return l.b.size();
}

// '#' at i: a comment, a directive of C's preprocessor, or code.
std::size_t hash_at(CodeLine& l, std::size_t i) {
  const CodeSyntax& x = l.syntax;
  if (l.number == 1 && i == 0 && l.at(1, '!')) return l.b.size();  // the interpreter's line
  if (x.has(PREPROCESSOR) && l.b.find_first_not_of(" \t") == i) {
    const std::size_t name = std::min(l.b.find_first_not_of(" \t", i + 1), l.b.size());
    return l.at(name, "include") || l.at(name, "import") ? l.b.size() : i + 1;
  }
  if (!x.has(HASH_COMMENTS) || (i > 0 && l.b[i - 1] == '$')) return i + 1;
  if (x.has(HASH_AT_WORD_START) && !l.word_starts(i, ";|&()")) return i + 1;
  return line_comment(l, i + 1);
}

std::size_t slash_at(CodeLine& l, std::size_t i) {
  const CodeSyntax& x = l.syntax;
  if (x.has(SLASH_COMMENTS) && l.at(i + 1, '/') && (!x.has(SLASH_AFTER_BLANK) || l.word_starts(i)))
    return line_comment(l, i + 2);
  if (x.has(SLASH_COMMENTS) && l.at(i + 1, '*')) {
    l.open(In::comment, "/*", "*/", {});
    return i + 2;
  }
  return x.has(REGEX_LITERALS) ? skip_pattern(l, i) : i + 1;
}

// A quote at i that opens a string.
std::size_t quote_at(CodeLine& l, std::size_t i) {
  const CodeSyntax& x = l.syntax;
  const char q = l.b[i];
  if (q == '\'' && x.has(QUOTE_AT_WORD_START) && i > 0 && is_code_word_char(l.b[i - 1])) return i + 1;
  if (x.has(TRIPLE_QUOTES) && (l.at(i, "\"\"\"") || l.at(i, "'''"))) {
    l.open(In::string, l.b.substr(i, 3), l.b.substr(i, 3), {});
    return i + 3;
  }
  LiteralText how;
  how.interpolates = q == '"';
  how.escapes = !(q == '\'' && x.has(NO_ESCAPES_IN_SINGLE));
  l.open(In::string, l.b.substr(i, 1), l.b.substr(i, 1), how);
  l.s.one_line = !x.has(STRINGS_RUN_ON);
  return i + 1;
}

std::size_t backquote_at(CodeLine& l, std::size_t i) {
  const CodeSyntax& x = l.syntax;
  if (x.has(BACKTICK_CODE)) {
    const std::size_t close = l.b.find('`', i + 1);
    return close == std::string_view::npos ? l.b.size() : close + 1;
  }
  if (!x.has(BACKTICK_STRINGS)) return i + 1;
  LiteralText how;
  how.escapes = how.interpolates = x.has(TEMPLATES);  // a Go raw string has neither
  l.open(In::string, "`", "`", how);
  l.s.template_string = x.has(TEMPLATES);
  return i + 1;
}

// A word of code from i: a name, or the prefix of a string after it.
std::size_t word_at(CodeLine& l, std::size_t i) {
  std::size_t j = i;
  while (j < l.b.size() && is_code_word_char(l.b[j])) ++j;
  if (const std::size_t next = open_after_word(l, i, j); next != j) return next;
  add_names_of(l.out.names, l.b.substr(i, j - i));
  l.last_word = l.b.substr(i, j - i);
  l.last = l.b[j - 1];
  return j;
}

// Code from i: where what it opens begins to be read.
std::size_t read_code(CodeLine& l, std::size_t i) {
  const CodeSyntax& x = l.syntax;
  const char c = l.b[i];
  if (is_code_letter(c)) return word_at(l, i);
  std::size_t next = i + 1;
  switch (c) {
    case '#': next = hash_at(l, i); break;
    case '/': next = slash_at(l, i); break;
    case '"': next = quote_at(l, i); break;
    case '\'':
      if (x.has(CHAR_LITERALS)) next = skip_char_literal(l, i);
      else if (x.has(SINGLE_QUOTES)) next = quote_at(l, i);
      break;
    case '`': next = backquote_at(l, i); break;
    case '@':
      if (x.has(RAW_PREFIXES) && (l.at(i + 1, '"') || l.at(i + 1, "$\""))) next = open_after_word(l, i, i + 1);
      break;
    case '<':
      if (x.has(HEREDOCS) && l.at(i, "<<") && !l.at(i, "<<<")) next = open_heredoc(l, i);
      break;
    default: break;
  }
  if (c != ' ' && c != '\t' && l.s.in == In::code && next == i + 1) l.last = c, l.last_word = {};
  return std::max(next, i + 1);
}

// Documentation between "=word" and "=cut" (Perl) or "=begin" and "=end"
// (Ruby): its text is prose, its indented lines are examples.
void read_documentation(CodeLine& l) {
  const std::string_view end = l.syntax.has(POD) ? "=cut" : "=end";
  if (l.at(0, end)) {
    l.s.in = l.s.data ? In::data : In::code;
    return;
  }
  if (l.at(0, ' ') || l.at(0, '\t')) return;
  std::size_t from = 0;
  if (l.at(0, '=')) from = std::min(l.b.find(' '), l.b.size());  // a command's name; its text is prose
  ProseRuns runs;
  add_comment_text(l.b, from, l.b.size(), runs);
  for (const ProseRun& r : runs.runs) {
    // Formatting codes: C<code>, F<file>, L<link>, E<escape> are no prose.
    std::size_t at = r.from;
    for (std::size_t k = r.from; k < r.to; ++k)
      if (k + 1 < r.to && std::strchr("CFLEXZ", l.b[k]) && l.b[k + 1] == '<' && (k == 0 || !is_code_word_char(l.b[k - 1]))) {
        l.prose(at, k);
        k = std::min<std::size_t>(r.to, l.b.find('>', k)) ;
        at = k;
      }
    l.prose(at, r.to);
  }
}

bool opens_documentation(const CodeLine& l) {
  if (l.b.size() < 2 || l.b[0] != '=' || !is_code_letter(l.b[1])) return false;
  return l.syntax.has(POD) || (l.syntax.has(BEGIN_END) && l.at(0, "=begin"));
}

void read_heredoc_line(CodeLine& l) {
  CodeState& s = l.s;
  std::string_view text = l.b;
  if (s.indented_end) text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  if (text == s.close) {
    s.in = In::code;
    return;
  }
  add_string_text(l.b, 0, l.b.size(), s.how, l.out.prose);
}

// What the line leaves open: a string of one line is closed, with a notice
// (unless a backslash carries it on); a heredoc named on it begins.
void end_line(CodeLine& l) {
  CodeState& s = l.s;
  if (s.in == In::string && s.one_line && !(!l.b.empty() && l.b.back() == '\\')) {
    l.out.notices.push_back({l.number, std::string("unclosed \"") + s.opened + "\" runs to the end of the line"});
    s.in = In::code;
  }
  if (s.heredoc[0] && s.in == In::code) {
    l.open(In::heredoc, std::string("<<") + s.heredoc, s.heredoc, s.heredoc_how);
    s.indented_end = s.heredoc_indented;
    s.opened_line = l.number + 1;
  }
  s.heredoc[0] = 0;
}

// Lines a language's code ends before: the rest is data, where only
// Perl's documentation is read.
bool ends_code(const CodeLine& l) {
  return l.syntax.has(DATA_END) && (l.b == "__END__" || l.b == "__DATA__");
}

}  // namespace

void CodeLine::open(CodeState::In in, std::string_view opened, std::string_view close, LiteralText how) {
  s.in = in;
  copy_text(s.opened, sizeof s.opened, opened);
  copy_text(s.close, sizeof s.close, close);
  s.how = how;
  s.doubled_quote = s.one_line = s.indented_end = s.template_string = false;
  s.opened_line = number;
}

void start_code(CodeState& s) { s = CodeState{}; }

void mark_code(CodeState& s, const CodeSyntax& syntax, std::string_view line, std::uint32_t number, CodeMarks out) {
  CodeLine l{s, syntax, line, number, out, 0, {}};
  if (s.in == In::heredoc) return read_heredoc_line(l);
  if (s.in == In::pod) return read_documentation(l);
  if (s.in == In::code && opens_documentation(l)) {
    l.open(In::pod, line.substr(0, std::min(line.find(' '), line.size())), "", {});
    return read_documentation(l);
  }
  if (s.in == In::code && ends_code(l)) {
    s.in = In::data;
    s.data = true;
    return;
  }
  if (s.in == In::data) {
    if (syntax.has(POD) && opens_documentation(l)) {
      l.open(In::pod, line.substr(0, std::min(line.find(' '), line.size())), "", {});
      read_documentation(l);
    }
    return;
  }
  for (std::size_t i = 0; i < line.size();) {
    switch (s.in) {
      case In::code: i = read_code(l, i); break;
      case In::comment: i = read_block_comment(l, i); break;
      case In::string: i = read_string(l, i); break;
      default: i = line.size(); break;
    }
  }
  end_line(l);
}

bool code_left_open(const CodeState& s, FormatNotice& notice) {
  if (s.in == In::code || s.in == In::data) return false;
  notice = {s.opened_line, std::string("unclosed \"") + s.opened + "\" runs to the end of the file"};
  return true;
}
