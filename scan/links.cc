#include "scan/links.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "base/char_class.h"
#include "base/white_space.h"

namespace {

// The schemes whose links have no "//": "mailto:x@y.org", "tel:+1-555-0100".
constexpr std::string_view BARE_SCHEMES[] = {"mailto", "news", "urn", "tel", "data"};

inline bool is_ascii_digit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool is_ascii_alnum(unsigned char c) { return is_ascii_letter(c) || is_ascii_digit(c); }
inline bool is_scheme_char(unsigned char c) { return is_ascii_alnum(c) || c == '+' || c == '-' || c == '.'; }
inline bool is_user_char(unsigned char c) { return is_ascii_alnum(c) || c == '.' || c == '_' || c == '-'; }  // ~name/
inline bool is_local_char(unsigned char c) {  // before the @ of an address
  return is_ascii_alnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

// White space, and the NUL that ends a line for the scanner.
inline bool is_blank(char c) { return is_white_space(c) || c == '\0'; }

// What LaTeX reads as markup, never as part of a link.
inline bool is_latex_markup(char c) { return c == '\\' || c == '{' || c == '}' || c == '%' || c == '$'; }

// What may stand around a link: brackets and quotes.
inline bool is_delimiter(char c) {
  switch (c) {
    case '(': case ')': case '[': case ']': case '{': case '}': case '<': case '>': case '"': case '\'': case '`':
      return true;
    default:
      return false;
  }
}

// The characters between tokens; a link begins right after one.
inline bool separates(char c, bool latex) { return is_blank(c) || is_delimiter(c) || (latex && is_latex_markup(c)); }

// A URL takes in brackets and quotes (a Wikipedia title, a query), not these.
inline bool ends_url(char c, bool latex) {
  return is_blank(c) || c == '<' || c == '>' || c == '"' || (latex && is_latex_markup(c));
}

// Punctuation after a link that belongs to the sentence around it.
inline bool ends_sentence(char c) {
  switch (c) {
    case '.': case ',': case ';': case ':': case '!': case '?': case '\'': case '"': case '`':
      return true;
    default:
      return false;
  }
}

// 0, 1, 2 for ( [ { and ) ] }; -1 for anything else.
inline int opener_kind(char c) { return c == '(' ? 0 : c == '[' ? 1 : c == '{' ? 2 : -1; }
inline int closer_kind(char c) { return c == ')' ? 0 : c == ']' ? 1 : c == '}' ? 2 : -1; }

bool equal_ignoring_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (ascii_lower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
  return true;
}

bool is_bare_scheme(std::string_view name) {
  return std::any_of(std::begin(BARE_SCHEMES), std::end(BARE_SCHEMES),
                     [name](std::string_view s) { return equal_ignoring_case(name, s); });
}

// Where the body of a URL that starts at `from` (a token's start) begins:
// after "scheme://", "mailto:" and the like, or "www."; 0 for no URL (a
// body never begins at 0).
std::size_t url_body(std::string_view v, std::size_t from) {
  if (v.size() - from > 4 && equal_ignoring_case(v.substr(from, 4), "www.") &&
      is_ascii_alnum(static_cast<unsigned char>(v[from + 4])))
    return from + 4;
  if (!is_ascii_letter(static_cast<unsigned char>(v[from]))) return 0;
  std::size_t i = from + 1;
  while (i < v.size() && is_scheme_char(static_cast<unsigned char>(v[i]))) ++i;
  if (v.substr(i, 3) == "://") return i + 3;
  if (i < v.size() && v[i] == ':' && is_bare_scheme(v.substr(from, i - from))) return i + 1;
  return 0;
}

// The end of a link that runs from `from` to `end`, with the sentence's
// punctuation and the closing brackets the link did not open given back.
// Those lie in the run's tail of punctuation and closers; the first `depth`
// closers of a kind there close brackets opened before it, the rest are
// the text's.
std::size_t kept_end(std::string_view v, std::size_t from, std::size_t end) {
  std::size_t tail = end;
  while (tail > from && (ends_sentence(v[tail - 1]) || closer_kind(v[tail - 1]) >= 0)) --tail;
  if (tail == end) return end;
  std::array<std::size_t, 3> depth{};  // brackets of each kind open where the tail begins
  for (std::size_t i = from; i < tail; ++i) {
    if (int k = opener_kind(v[i]); k >= 0) ++depth[k];
    else if (int k = closer_kind(v[i]); k >= 0 && depth[k] > 0) --depth[k];
  }
  std::array<std::size_t, 3> unopened{};  // the tail's closers of each kind that close nothing
  for (std::size_t i = tail; i < end; ++i) {
    if (int k = closer_kind(v[i]); k >= 0) {
      if (depth[k] > 0) --depth[k];
      else ++unopened[k];
    }
  }
  while (end > from) {
    const char c = v[end - 1];
    if (ends_sentence(c)) {
      --end;
    } else if (int k = closer_kind(c); k >= 0 && unopened[k] > 0) {
      --unopened[k];
      --end;
    } else {
      break;
    }
  }
  return end;
}

// "user@mail.example.org", the whole of `t`.
bool is_address(std::string_view t) {
  std::size_t at = 0;
  while (at < t.size() && is_local_char(static_cast<unsigned char>(t[at]))) ++at;
  if (at == 0 || at == t.size() || t[at] != '@') return false;
  int dots = 0, label = 0, letters = 0;  // label and letters: of the label being read
  for (std::size_t i = at + 1; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    if (c == '.') {
      if (label == 0) return false;
      ++dots;
      label = letters = 0;
    } else if (is_ascii_alnum(c) || c == '-') {
      ++label;
      letters += is_ascii_letter(c);
    } else {
      return false;
    }
  }
  return dots > 0 && letters >= 2;  // a top-level domain, not "a@b.c" or "user@10.0.0.1"
}

// A file name's extension: "README.md", ".gitignore"; not the "5" of "2.5".
bool has_extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view ext = name.substr(dot + 1);
  if (ext.empty() || ext.size() > 10) return false;
  bool letter = false;
  for (char c : ext) {
    if (!is_ascii_alnum(static_cast<unsigned char>(c))) return false;
    letter |= is_ascii_letter(static_cast<unsigned char>(c));
  }
  return letter;
}

// A file path, the whole of `t`.
bool is_path(std::string_view t) {
  if (t.size() < 2) return false;
  if (t[0] == '/') {
    const auto c = static_cast<unsigned char>(t[1]);
    return is_ascii_alnum(c) || c == '.' || c == '_' || c == '~';
  }
  if (t.starts_with("./") || t.starts_with("../")) return true;
  if (t[0] == '~') {
    std::size_t i = 1;
    while (i < t.size() && is_user_char(static_cast<unsigned char>(t[i]))) ++i;
    return i < t.size() && t[i] == '/';
  }
  // Names between slashes. Two slashes make a path of any names, as
  // "he/she/they" is rare beside "tests/golden/latex"; one slash between
  // words is prose ("and/or") unless the last is a file's ("docs/README.md").
  int slashes = 0;
  std::size_t name = 0;  // where the last name begins
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '/') continue;
    if (i == name) return false;  // "a//b": no name between
    ++slashes;
    name = i + 1;
  }
  if (slashes >= 2) return true;
  return slashes == 1 && has_extension(t.substr(name));
}

void blank(std::string& view, std::size_t from, std::size_t to) {
  std::fill(view.begin() + static_cast<std::ptrdiff_t>(from), view.begin() + static_cast<std::ptrdiff_t>(to), ' ');
}

}  // namespace

bool may_hold_links(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '/':
      case '@':
        return true;
      case '.':
        if (i >= 3 && equal_ignoring_case(text.substr(i - 3, 3), "www")) return true;
        break;
      case ':':
        for (std::string_view s : BARE_SCHEMES)
          if (i >= s.size() && equal_ignoring_case(text.substr(i - s.size(), s.size()), s)) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

bool blank_links(std::string& view, bool latex) {
  const std::string_view v = view;
  bool blanked = false;
  std::size_t pos = 0;
  // Every step goes on past what it read: a URL's run or a token, so each
  // character is read a bounded number of times, however long the line.
  while (pos < v.size()) {
    if (separates(v[pos], latex)) {
      ++pos;
      continue;
    }
    if (const std::size_t body = url_body(v, pos)) {
      std::size_t end = body;
      while (end < v.size() && !ends_url(v[end], latex)) ++end;
      if (const std::size_t kept = kept_end(v, pos, end); kept > body) {
        blank(view, pos, kept);
        blanked = true;
        pos = end;
        continue;
      }
      // "http://" alone, or followed by punctuation only: no URL, and
      // maybe no token either.
    }
    std::size_t end = pos;
    while (end < v.size() && !separates(v[end], latex)) ++end;
    const std::size_t kept = kept_end(v, pos, end);
    if (const std::string_view t = v.substr(pos, kept - pos); is_address(t) || is_path(t)) {
      blank(view, pos, kept);
      blanked = true;
    }
    pos = end;
  }
  return blanked;
}
