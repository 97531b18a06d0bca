#pragma once

#include <string_view>

// The separators of configuration lines, patterns and numbers: blank, tab,
// CR, LF, VT and FF. Independent of the C locale, unlike std::isspace.
inline bool is_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The first word of a line: white space skipped, then up to the next.
inline std::string_view first_word(std::string_view line) {
  std::size_t from = 0;
  while (from < line.size() && is_white_space(line[from])) ++from;
  std::size_t to = from;
  while (to < line.size() && !is_white_space(line[to])) ++to;
  return line.substr(from, to - from);
}
