#pragma once

// The separators of configuration lines, patterns and numbers: blank, tab,
// CR, LF, VT and FF. Independent of the C locale, unlike std::isspace.
inline bool is_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
