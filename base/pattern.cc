#include "base/pattern.h"

#include <bitset>
#include <vector>

#include "base/char_class.h"

namespace {

constexpr std::size_t MAX_SET_CHARS = 253;

struct PatternItem {
  enum Kind { literal, any_one, one_of, any_run } kind;
  unsigned char c = 0;          // literal
  std::bitset<256> members{};  // one_of
};

bool is_one_of(char c, std::string_view chars) { return chars.find(c) != std::string_view::npos; }

// Parses the set after a '['; `i` ends after the closing ']'.
bool parse_set(std::string_view p, std::size_t& i, std::bitset<256>& members) {
  const std::size_t start = i;
  int range_start = -1;  // the last member, while it may still open a range
  bool in_range = false;
  for (;;) {
    if (i >= p.size() || p[i] == '[') return false;
    if (p[i] == ']') break;
    if (p[i] == '-') {
      if (in_range || range_start < 0) return false;
      in_range = true;
      ++i;
      continue;
    }
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (c == '\\') {
      if (i + 1 >= p.size() || !is_one_of(p[i + 1], "[]-\\")) return false;
      c = static_cast<unsigned char>(p[++i]);
    }
    ++i;
    if (in_range) {
      for (int x = range_start; x <= c; ++x) members.set(static_cast<std::size_t>(x));
      in_range = false;
      range_start = -1;  // a range end cannot open another range
    } else {
      members.set(c);
      range_start = c;
    }
  }
  const std::size_t length = i - start;
  ++i;
  return !in_range && length > 0 && length <= MAX_SET_CHARS;
}

bool compile(std::string_view p, std::vector<PatternItem>& items) {
  std::size_t i = 0;
  while (i < p.size()) {
    PatternItem item{PatternItem::literal};
    char c = p[i];
    if (c == '*' || c == '?') {
      item.kind = c == '*' ? PatternItem::any_run : PatternItem::any_one;
      ++i;
    } else if (c == '[') {
      item.kind = PatternItem::one_of;
      ++i;
      if (!parse_set(p, i, item.members)) return false;
    } else if (c == ']') {
      return false;
    } else {
      if (c == '\\') {
        if (i + 1 >= p.size() || !is_one_of(p[i + 1], "*?[]\\")) return false;
        c = p[++i];
      }
      item.c = static_cast<unsigned char>(c);
      ++i;
    }
    items.push_back(item);
  }
  return true;
}

bool matches_one(const PatternItem& item, unsigned char t, bool fold) {
  switch (item.kind) {
    case PatternItem::any_one:
      return true;
    case PatternItem::literal:
      return t == item.c || (fold && ascii_lower(t) == ascii_lower(item.c));
    case PatternItem::one_of:
      return item.members[t] || (fold && (item.members[ascii_lower(t)] || item.members[ascii_upper(t)]));
    case PatternItem::any_run:
      break;
  }
  return false;
}

}  // namespace

bool pattern_ok(std::string_view pattern) {
  std::vector<PatternItem> items;
  return compile(pattern, items);
}

// Every item but '*' takes exactly one character, so returning to the latest
// '*' alone finds a match whenever one exists, in time linear in text times
// pattern (trying every remainder at every '*' would be exponential).
bool pattern_match(std::string_view text, std::string_view pattern, bool fold) {
  std::vector<PatternItem> items;
  if (!compile(pattern, items)) return false;
  std::size_t t = 0, p = 0;
  std::size_t star = items.size(), star_text = 0;
  while (t < text.size()) {
    if (p < items.size() && items[p].kind == PatternItem::any_run) {
      star = p++;
      star_text = t;
    } else if (p < items.size() && matches_one(items[p], static_cast<unsigned char>(text[t]), fold)) {
      ++p;
      ++t;
    } else if (star < items.size()) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < items.size() && items[p].kind == PatternItem::any_run) ++p;
  return p == items.size();
}
