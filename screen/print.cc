#include "screen/print.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/error.h"

namespace {

constexpr int RPRINTF_MAX = 400;
constexpr int LINE_CUT = 79;

}  // namespace

void zrputs(Video& v, const char* text) {
  int len = static_cast<int>(std::strlen(text));
  if (len > LINE_CUT) len = LINE_CUT;
  int col = v.grid.cursor_col, row = v.grid.cursor_row;
  std::uint8_t a = current_color(v);
  for (int i = 0; i < len && col < SCREEN_COLS; ++i, ++col) {
    cell_char(v.grid, col, row) = static_cast<std::uint8_t>(text[i]);
    cell_attr(v.grid, col, row) = a;
  }
  v.grid.cursor_col = col;
}

void zrprintf(Video& v, const char* format, ...) {
  char text[RPRINTF_MAX + 2];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n > RPRINTF_MAX) zerror("zrprintf(), buffer overflow!");
  zrputs(v, text);
}

void zmessage(Video& v, const char* format, ...) {
  const Profile& p = *v.profile;
  char text[SCREEN_COLS + 1];
  va_list args;
  va_start(args, format);
  // Messages name files and words of any length: the line shows their
  // beginning, up to its last column.
  std::vsnprintf(text, static_cast<std::size_t>(p.screen.message_end_col) + 2, format, args);
  va_end(args);
  zgotoxy(v, 0, p.screen.message_row);
  zpush_color(v, static_cast<std::uint8_t>(v.roles[ROLE_WORK].bg * 16 + v.roles[ROLE_PROMPT].fg));
  zrputs(v, text);  // as plain text: a % in a file name stays a %
  int col = v.grid.cursor_col;
  zclreol(v, p.screen.message_end_col);
  v.grid.cursor_col = col;
  zpop_color(v);
}
