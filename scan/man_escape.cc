#include "scan/man_escape.h"

#include <cstring>

namespace {

// The end of a name after an escape that takes one at t[j]: one character,
// two after '(', or up to ']' after '['.
Escape name_end(std::string_view t, std::size_t j, EscapeKind kind) {
  if (j >= t.size()) return {t.size(), kind, true};
  if (t[j] == '(') return {j + 3 <= t.size() ? j + 3 : t.size(), kind, j + 3 > t.size()};
  if (t[j] == '[') {
    const std::size_t close = t.find(']', j + 1);
    if (close == std::string_view::npos) return {t.size(), kind, true};
    return {close + 1, kind};
  }
  return {j + 1, kind};
}

// The end of an argument between a delimiter and its repetition: \w'...'.
Escape delimited_end(std::string_view t, std::size_t j, EscapeKind kind) {
  if (j >= t.size()) return {t.size(), kind, true};
  const char delimiter = t[j];
  for (std::size_t k = j + 1; k < t.size(); ++k) {
    if (t[k] == '\\') ++k;
    else if (t[k] == delimiter) return {k + 1, kind};
  }
  return {t.size(), kind, true};
}

// \s: a size, signed or not, of one digit (two from 10 to 39, as troff
// reads them), or in brackets, parentheses or quotes.
Escape size_end(std::string_view t, std::size_t j) {
  if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
  if (j < t.size() && (t[j] == '(' || t[j] == '[')) return name_end(t, j, EscapeKind::nothing);
  if (j < t.size() && t[j] == '\'') return delimited_end(t, j, EscapeKind::nothing);
  if (j < t.size() && t[j] >= '1' && t[j] <= '3' && j + 1 < t.size() && t[j + 1] >= '0' && t[j + 1] <= '9')
    return {j + 2, EscapeKind::nothing};
  if (j < t.size() && t[j] >= '0' && t[j] <= '9') return {j + 1, EscapeKind::nothing};
  return {j, EscapeKind::nothing};
}

struct Accented {
  const char* name;
  unsigned char letter;  // in code page 437
};

// The accented letters of troff's special characters that code page 437 has.
constexpr Accented ACCENTED[] = {
    {":a", 0x84}, {":o", 0x94}, {":u", 0x81}, {":e", 0x89}, {":i", 0x8B}, {":y", 0x98}, {":A", 0x8E},
    {":O", 0x99}, {":U", 0x9A}, {"'e", 0x82}, {"'a", 0xA0}, {"'i", 0xA1}, {"'o", 0xA2}, {"'u", 0xA3},
    {"'E", 0x90}, {"`e", 0x8A}, {"`a", 0x85}, {"`i", 0x8D}, {"`o", 0x95}, {"`u", 0x97}, {"^e", 0x88},
    {"^a", 0x83}, {"^i", 0x8C}, {"^o", 0x93}, {"^u", 0x96}, {"~n", 0xA4}, {"~N", 0xA5}, {",c", 0x87},
    {",C", 0x80}, {"oa", 0x86}, {"oA", 0x8F}, {"ss", 0xE1}, {"ae", 0x91}, {"AE", 0x92},
};

// A special character by name: a hyphen and the apostrophes matter to words.
Escape special_char(std::string_view t, std::size_t j) {
  Escape e = name_end(t, j, EscapeKind::other);
  if (e.unclosed) return e;
  std::string_view name = t.substr(j + 1, e.end - j - 1);
  if (t[j] == '[') name.remove_suffix(1);
  if (name == "hy") e.kind = EscapeKind::hyphen;
  else if (name == "aq" || name == "cq" || name == "u2019") e.kind = EscapeKind::apostrophe;
  for (const Accented& a : ACCENTED)
    if (name == a.name) e.kind = EscapeKind::letter, e.letter = static_cast<char>(a.letter);
  return e;
}

}  // namespace

Escape read_escape(std::string_view t, std::size_t i) {
  const std::size_t j = i + 2;
  if (i + 1 >= t.size()) return {t.size(), EscapeKind::nothing};  // the line goes on in the next
  const char c = t[i + 1];
  switch (c) {
    case '"': case '#': case '!': case '?':
      return {t.size(), EscapeKind::comment};
    case '-':
      return {j, EscapeKind::hyphen};
    case '(': case '[':
      return special_char(t, i + 1);
    case 's':
      return size_end(t, j);
    case 'f': case 'F': case 'm': case 'M': case 'k':
      return name_end(t, j, EscapeKind::nothing);
    case '*': case 'n': case 'g': case 'V': case 'Y': case '$':
      // A string, a number or an argument: text of its own, never part of a word here.
      return name_end(t, j < t.size() && c == 'n' && (t[j] == '+' || t[j] == '-') ? j + 1 : j, EscapeKind::other);
    default:
      break;
  }
  if (c == '\0') return {j, EscapeKind::other};  // strchr would find the terminator
  if (std::strchr("bBCDhHlLNoRSvwxXZA", c)) return delimited_end(t, j, EscapeKind::other);
  if (std::strchr("&%c|^):/,durpEz{}", c)) return {j, EscapeKind::nothing};
  return {j, EscapeKind::other};  // \e, \\, \ , \~, \0, \t, \', \` and the characters that stand for themselves
}
