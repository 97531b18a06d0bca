#include "base/char_refs.h"

#include <algorithm>
#include <functional>

namespace {

struct NamedRef {
  std::string_view name;  // without & and ;
  char32_t cp;
  bool bare;  // HTML reads it without ';' too
};

#include "base/char_refs_table.inc"

constexpr char32_t name_cp(std::uint16_t index) { return NAMED_REFS[index].cp; }

// The binary searches below need each key once and in order.
static_assert(std::ranges::adjacent_find(NAMED_REFS, std::ranges::greater_equal{}, &NamedRef::name) ==
              std::ranges::end(NAMED_REFS));
static_assert(std::ranges::adjacent_find(BY_CODE_POINT, std::ranges::greater_equal{}, name_cp) ==
              std::ranges::end(BY_CODE_POINT));

// The longest legacy name: how far back a name without ';' can begin.
constexpr std::size_t MAX_BARE_NAME = [] {
  std::size_t n = 0;
  for (const NamedRef& r : NAMED_REFS)
    if (r.bare) n = std::max(n, r.name.size());
  return n;
}();

struct XmlRef {
  std::string_view name;
  char32_t cp;
};
constexpr XmlRef XML_REFS[] = {{"amp", '&'}, {"apos", '\''}, {"gt", '>'}, {"lt", '<'}, {"quot", '"'}};

constexpr char32_t MAX_CODE_POINT = 0x10FFFF;

bool is_surrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// Names in both notations are ASCII letters and digits.
bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The value of a digit, or -1.
int digit_value(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The name after the '&'.
std::string_view name_at(std::string_view s) {
  std::size_t end = 1;
  while (end < s.size() && is_name_char(s[end])) ++end;
  return s.substr(1, end - 1);
}

bool semicolon_after(std::string_view s, std::string_view name) {
  return s.size() > name.size() + 1 && s[name.size() + 1] == ';';
}

const NamedRef* find_name(std::string_view name) {
  const NamedRef* r = std::ranges::lower_bound(NAMED_REFS, name, {}, &NamedRef::name);
  return r != std::ranges::end(NAMED_REFS) && r->name == name ? r : nullptr;
}

std::size_t html_named(std::string_view s, char32_t& cp) {
  std::string_view name = name_at(s);
  if (semicolon_after(s, name))
    if (const NamedRef* r = find_name(name)) {
      cp = r->cp;
      return name.size() + 2;
    }
  // Without ';', the longest legacy name the letters begin with.
  for (std::size_t n = std::min(name.size(), MAX_BARE_NAME); n > 0; --n) {
    const NamedRef* r = find_name(name.substr(0, n));
    if (r && r->bare) {
      cp = r->cp;
      return n + 1;
    }
  }
  return 0;
}

std::size_t xml_named(std::string_view s, char32_t& cp) {
  std::string_view name = name_at(s);
  if (!semicolon_after(s, name)) return 0;
  for (const XmlRef& r : XML_REFS)
    if (r.name == name) {
      cp = r.cp;
      return name.size() + 2;
    }
  return 0;
}

// What HTML reads a number as.
char32_t html_number(char32_t v) { return v >= 0x80 && v <= 0x9F ? WINDOWS_1252_C1[v - 0x80] : v; }

// "&#" and the digits, then ';'.
std::size_t numeric(std::string_view s, RefSyntax syntax, char32_t& cp) {
  bool hex = s.size() > 2 && (s[2] == 'x' || s[2] == 'X');
  std::size_t begin = hex ? 3 : 2, max_digits = hex ? 6 : 7;
  std::size_t i = begin;
  char32_t v = 0;
  for (int d; i < s.size() && (d = digit_value(s[i], hex)) >= 0; ++i) {
    if (i - begin == max_digits) return 0;
    v = v * (hex ? 16 : 10) + static_cast<char32_t>(d);
  }
  if (i == begin || i == s.size() || s[i] != ';') return 0;
  if (v == 0 || is_surrogate(v) || v > MAX_CODE_POINT) return 0;
  cp = syntax == RefSyntax::html ? html_number(v) : v;
  return i + 1;
}

}  // namespace

std::size_t char_reference(std::string_view s, RefSyntax syntax, char32_t& cp) {
  if (s.size() < 2 || s[0] != '&') return 0;
  if (s[1] == '#') return numeric(s, syntax, cp);
  return syntax == RefSyntax::html ? html_named(s, cp) : xml_named(s, cp);
}

std::string_view char_reference_name(char32_t cp) {
  const std::uint16_t* i = std::ranges::lower_bound(BY_CODE_POINT, cp, {}, name_cp);
  if (i == std::ranges::end(BY_CODE_POINT) || name_cp(*i) != cp) return {};
  return NAMED_REFS[*i].name;
}
