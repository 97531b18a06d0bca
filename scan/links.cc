#include "scan/links.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "base/byte_ranges.h"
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

// A full stop at i after "www", in either case: the commonest mark, a
// sentence's end, goes by in a few compares.
inline bool after_www(std::string_view text, std::size_t i) {
  auto w = [&](std::size_t k) { return (text[k] | 0x20) == 'w'; };
  return i >= 3 && w(i - 1) && w(i - 2) && w(i - 3);
}

// Whether the byte at i, one of / @ . :, marks what may be a link: a
// slash, an address's @, the dot of "www." or the colon of a scheme that
// has no slashes.
bool marks_link(std::string_view text, std::size_t i) {
  switch (text[i]) {
    case '/':
    case '@':
      return true;
    case '.':
      return after_www(text, i);
    case ':':
      if (i + 1 >= text.size() || is_blank(text[i + 1])) return false;  // a sentence's colon
      for (std::string_view s : BARE_SCHEMES)
        if (i >= s.size() && equal_ignoring_case(text.substr(i - s.size(), s.size()), s)) return true;
      return false;
    default:
      return false;
  }
}

// Where the next mark of a link at or after `from` stands (for "www." its
// first w), or npos. Most lines hold none but full stops: the four marks
// are looked for sixteen bytes at a time, the last sixteen again where the
// line is no multiple of them, and only where one stands is more read.
std::size_t next_link_mark(std::string_view text, std::size_t from) {
  std::size_t i = from;
#ifdef KAVLIN_SSE2
  if (text.size() >= from + 16) {
    const __m128i slash = _mm_set1_epi8('/'), at = _mm_set1_epi8('@'), dot = _mm_set1_epi8('.'), colon = _mm_set1_epi8(':');
    const std::size_t last = text.size() - 16;
    for (std::size_t b = from;; b = std::min(b + 16, last)) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + b));
      const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, slash), _mm_cmpeq_epi8(v, at)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, dot), _mm_cmpeq_epi8(v, colon)));
      for (unsigned m = static_cast<unsigned>(_mm_movemask_epi8(marks)); m; m &= m - 1) {
        const std::size_t p = b + static_cast<std::size_t>(__builtin_ctz(m));
        if (p < i) continue;  // seen in the block before
        const char c = text[p];
        if (c == '/' || c == '@') return p;
        if (c == '.' ? after_www(text, p) : marks_link(text, p)) return c == '.' ? p - 3 : p;
      }
      if (b == last) return std::string_view::npos;
      i = b + 16;
    }
  }
#endif
  for (; i < text.size(); ++i)
    if (marks_link(text, i)) return text[i] == '.' ? i - 3 : i;
  return std::string_view::npos;
}

// The link, address or path that begins at the token start `from`: its
// blanks put in. Returns where the scan goes on, past what it read.
std::size_t blank_token(std::string& view, std::size_t from, bool latex, bool& blanked) {
  const std::string_view v = view;
  if (const std::size_t body = url_body(v, from)) {
    std::size_t end = body;
    while (end < v.size() && !ends_url(v[end], latex)) ++end;
    if (const std::size_t kept = kept_end(v, from, end); kept > body) {
      blank(view, from, kept);
      blanked = true;
      return end;
    }
    // "http://" alone, or followed by punctuation only: no URL, and maybe
    // no token either.
  }
  std::size_t end = from;
  while (end < v.size() && !separates(v[end], latex)) ++end;
  const std::size_t kept = kept_end(v, from, end);
  if (const std::string_view t = v.substr(from, kept - from); is_address(t) || is_path(t)) {
    blank(view, from, kept);
    blanked = true;
  }
  return end;
}

}  // namespace

bool may_hold_links(std::string_view text) { return next_link_mark(text, 0) != std::string_view::npos; }

bool blank_links(std::string& view, bool latex) {
  bool blanked = false;
  std::size_t pos = 0;
  // Only the tokens that hold a mark are read; each step goes on past what
  // it read, so each character is read a bounded number of times, however
  // long the line.
  for (std::size_t mark; (mark = next_link_mark(view, pos)) != std::string_view::npos;) {
    std::size_t from = mark;  // a link begins where its token does
    while (from > pos && !separates(view[from - 1], latex)) --from;
    pos = std::max(blank_token(view, from, latex, blanked), mark + 1);
  }
  return blanked;
}
