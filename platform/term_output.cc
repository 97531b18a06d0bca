#include "platform/term_output.h"

#include <algorithm>
#include <charconv>

#include "platform/cp437.h"

namespace {

constexpr int PC_TO_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Where the terminal's cursor is and which attribute its next glyph gets,
// as far as this frame knows (-1: unknown).
struct Pen {
  int row = -1, col = -1;
  int attr = -1;
};

void append_int(std::string& out, int n) {
  char buf[12];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, r.ptr);
}

void append_hex(std::string& out, int v) {
  constexpr char digits[] = "0123456789abcdef";
  v = std::clamp(v, 0, 255);
  out += digits[v >> 4];
  out += digits[v & 15];
}

// CUP, in its shortest form.
void cursor_position(std::string& out, int row, int col) {
  out += "\x1b[";  // CUP: cursor position (row;col from 1; missing: 1)
  if (row > 0 || col > 0) append_int(out, row + 1);
  if (col > 0) {
    out += ';';
    append_int(out, col + 1);
  }
  out += 'H';
}

std::size_t cursor_forward_cost(int n) { return n == 1 ? 3 : n < 10 ? 4 : 5; }

void cursor_forward(std::string& out, int n) {
  out += "\x1b[";  // CUF: cursor forward n columns
  if (n > 1) append_int(out, n);
  out += 'C';
}

// Rewriting unchanged cells is cheaper than a move over a short gap, as
// long as no colour change is needed for them.
bool rewrite_gap(std::string& out, const Pen& pen, const ScreenGrid& g, int col) {
  std::size_t cost = 0;
  for (int c = pen.col; c < col; ++c) {
    if (cell_attr(g, c, pen.row) != pen.attr) return false;
    cost += cp437_utf8(cell_char(g, c, pen.row)).size();
  }
  if (cost > cursor_forward_cost(col - pen.col)) return false;
  for (int c = pen.col; c < col; ++c) out += cp437_utf8(cell_char(g, c, pen.row));
  return true;
}

void move_to(std::string& out, Pen& pen, const ScreenGrid& g, int row, int col) {
  if (pen.row == row && pen.col == col) return;
  if (pen.row == row && pen.col >= 0 && pen.col < col) {
    if (!rewrite_gap(out, pen, g, col)) cursor_forward(out, col - pen.col);
  } else {
    cursor_position(out, row, col);
  }
  pen.row = row, pen.col = col;
}

void append_fg(std::string& out, int fg) { append_int(out, (fg & 8 ? 90 : 30) + PC_TO_ANSI[fg & 7]); }
void append_bg(std::string& out, int bg) { append_int(out, 40 + PC_TO_ANSI[bg & 7]); }

// SGR with only the parts that change; from an unknown pen, all of them.
void set_attr(std::string& out, Pen& pen, int attr) {
  if (pen.attr == attr) return;
  int fg = attr & 0x0F, bg = (attr >> 4) & 7;
  bool blink = attr & 0x80;
  out += "\x1b[";  // SGR: select graphic rendition
  if (pen.attr < 0) {
    out += "0;";  // SGR 0: reset
    append_fg(out, fg);
    out += ';';
    append_bg(out, bg);
    if (blink) out += ";5";  // SGR 5: blink
  } else {
    const char* sep = "";
    if (fg != (pen.attr & 0x0F)) append_fg(out, fg), sep = ";";
    if (bg != ((pen.attr >> 4) & 7)) out += sep, append_bg(out, bg), sep = ";";
    if (blink != bool(pen.attr & 0x80)) out += sep, out += blink ? "5" : "25";  // SGR 5 blink, 25 steady
  }
  out += 'm';
  pen.attr = attr;
}

void put_cell(std::string& out, Pen& pen, const ScreenGrid& g, int row, int col) {
  move_to(out, pen, g, row, col);
  set_attr(out, pen, cell_attr(g, col, row));
  out += cp437_utf8(cell_char(g, col, row));
  // After the last column the cursor waits to wrap: its place is unsure.
  if (++pen.col >= SCREEN_COLS) pen.row = pen.col = -1;
}

int cursor_kind(int kind) { return kind == CURSOR_HIDDEN || kind == CURSOR_TALL ? kind : CURSOR_NORMAL; }

void place_cursor(std::string& out, Pen& pen, const ScreenGrid* shown, const ScreenGrid& next) {
  int kind = cursor_kind(next.cursor_kind), before = shown ? cursor_kind(shown->cursor_kind) : -1;
  if (kind == CURSOR_HIDDEN) {
    if (before != CURSOR_HIDDEN) out += "\x1b[?25l";  // DECTCEM: hide the cursor
    return;
  }
  int row = std::clamp(next.cursor_row, 0, SCREEN_ROWS - 1), col = std::clamp(next.cursor_col, 0, SCREEN_COLS - 1);
  if (pen.row != row || pen.col != col) cursor_position(out, row, col);
  if (kind != before) out += kind == CURSOR_TALL ? "\x1b[2 q" : "\x1b[4 q";  // DECSCUSR: steady block / underline
  if (before == CURSOR_HIDDEN || before < 0) out += "\x1b[?25h";  // DECTCEM: show the cursor
}

bool same_cell(const ScreenGrid& a, const ScreenGrid& b, int col, int row) {
  return cell_char(a, col, row) == cell_char(b, col, row) && cell_attr(a, col, row) == cell_attr(b, col, row);
}

}  // namespace

std::string render_frame(const ScreenGrid* shown, const ScreenGrid& next) {
  std::string out;
  Pen pen;
  if (!shown) {
    out += "\x1b[0m";  // SGR 0: plain colours for what lies beyond the grid
    out += "\x1b[2J";  // ED 2: erase the display
  } else if (shown->cursor_kind != CURSOR_HIDDEN) {
    pen.row = std::clamp(shown->cursor_row, 0, SCREEN_ROWS - 1);
    pen.col = std::clamp(shown->cursor_col, 0, SCREEN_COLS - 1);
  }
  for (int row = 0; row < SCREEN_ROWS; ++row)
    for (int col = 0; col < SCREEN_COLS; ++col)
      if (!shown || !same_cell(*shown, next, col, row)) put_cell(out, pen, next, row, col);
  place_cursor(out, pen, shown, next);
  return out;
}

int ansi_colour(int pc_colour) { return PC_TO_ANSI[pc_colour & 7] + (pc_colour & 8); }

std::string palette_sequence(int pc_colour, int r, int g, int b) {
  std::string out;
  if (pc_colour < 0 || pc_colour > 15) return out;
  out += "\x1b]4;";  // OSC 4: set colour number ...
  append_int(out, ansi_colour(pc_colour));
  out += ";rgb:";
  append_hex(out, r);
  out += '/';
  append_hex(out, g);
  out += '/';
  append_hex(out, b);
  out += "\x1b\\";  // ST: string terminator
  return out;
}
