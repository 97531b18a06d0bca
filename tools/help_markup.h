#pragma once

#include <string>

// Help source lines are UTF-8 text with emphasis written {1 like this} or
// {2 like this}; "{{" and "}}" are literal braces. An emphasis may run over
// line ends: it is then closed at the end of each line and opened again on
// the next, so that it shows right wherever the help window is scrolled.

// A topic window is W + 4 columns and casts a shadow of 2 more.
inline constexpr int HELP_MAX_WIDTH = 74;

struct MarkupState {
  char open = 0;      // 0, or the marker of the emphasis open at the line end
  int opened_at = 0;  // its source line
};

// The stored form of one source line (code page 437, markers 18 and 19) in
// out; returns "" or what is wrong with the line.
std::string encode_help_line(const std::string& source, int line_no, MarkupState& state, std::string& out);
