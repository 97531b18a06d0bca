#include "platform/term_output.h"

#include <algorithm>
#include <charconv>

#include "platform/cp437.h"

namespace {

constexpr int PC_TO_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Where the terminal's cursor is (in grid cells) and how its next glyph
// looks, as far as this frame knows (-1: unknown).
struct Pen {
  int row = -1, col = -1;
  int style = -1;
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

// CUP, in its shortest form, for a cell of the grid.
void cursor_position(std::string& out, const TermView& view, int row, int col) {
  row += view.top, col += view.left;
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

// Without colours only this much of an attribute shows.
constexpr int MONO_BOLD = 1, MONO_REVERSE = 2, MONO_BLINK = 4;

// What decides how a cell looks: the attribute, or without colours its
// bold, reverse and blink.
int style_of(int attr, ColourMode mode) {
  if (mode != ColourMode::none) return attr;
  int style = (attr & 0x80) ? MONO_BLINK : 0;
  if ((attr >> 4) & 7) style |= MONO_REVERSE;  // a light background
  if (attr & 8) style |= MONO_BOLD;            // bright text
  return style;
}

// Rewriting unchanged cells is cheaper than a move over a short gap, as
// long as they look as the pen draws.
bool rewrite_gap(std::string& out, const Pen& pen, const ScreenGrid& g, const TermView& view, int col) {
  std::size_t cost = 0;
  for (int c = pen.col; c < col; ++c) {
    if (style_of(cell_attr(g, c, pen.row), view.colours) != pen.style) return false;
    cost += cell_glyph(g, c, pen.row).size();
  }
  if (cost > cursor_forward_cost(col - pen.col)) return false;
  for (int c = pen.col; c < col; ++c) out += cell_glyph(g, c, pen.row);
  return true;
}

void move_to(std::string& out, Pen& pen, const ScreenGrid& g, const TermView& view, int row, int col) {
  if (pen.row == row && pen.col == col) return;
  if (pen.row == row && pen.col >= 0 && pen.col < col) {
    if (!rewrite_gap(out, pen, g, view, col)) cursor_forward(out, col - pen.col);
  } else {
    cursor_position(out, view, row, col);
  }
  pen.row = row, pen.col = col;
}

void append_rgb(std::string& out, const Rgb& c) {
  append_int(out, c.r);
  out += ';';
  append_int(out, c.g);
  out += ';';
  append_int(out, c.b);
}

void append_fg(std::string& out, int fg, const TermView& view) {
  if (view.colours == ColourMode::direct) {
    out += "38;2;";  // SGR 38;2: foreground r;g;b
    append_rgb(out, view.rgb[fg & 15]);
  } else {
    append_int(out, (fg & 8 ? 90 : 30) + PC_TO_ANSI[fg & 7]);
  }
}

void append_bg(std::string& out, int bg, const TermView& view) {
  if (view.colours == ColourMode::direct) {
    out += "48;2;";  // SGR 48;2: background r;g;b
    append_rgb(out, view.rgb[bg & 7]);
  } else {
    append_int(out, 40 + PC_TO_ANSI[bg & 7]);
  }
}

// SGR without colours: from a reset, what the style has.
void set_mono_style(std::string& out, int style) {
  out += "\x1b[0";  // SGR 0: reset
  if (style & MONO_BOLD) out += ";1";     // SGR 1: bold
  if (style & MONO_BLINK) out += ";5";    // SGR 5: blink
  if (style & MONO_REVERSE) out += ";7";  // SGR 7: reverse video
  out += 'm';
}

// SGR with only the parts that change; from an unknown pen, all of them.
void set_attr(std::string& out, Pen& pen, const TermView& view, int attr) {
  int style = style_of(attr, view.colours);
  if (pen.style == style) return;
  if (view.colours == ColourMode::none) {
    set_mono_style(out, style);
    pen.style = style;
    return;
  }
  int fg = attr & 0x0F, bg = (attr >> 4) & 7;
  bool blink = attr & 0x80;
  out += "\x1b[";  // SGR: select graphic rendition
  if (pen.style < 0) {
    out += "0;";  // SGR 0: reset
    append_fg(out, fg, view);
    out += ';';
    append_bg(out, bg, view);
    if (blink) out += ";5";  // SGR 5: blink
  } else {
    const char* sep = "";
    if (fg != (pen.style & 0x0F)) append_fg(out, fg, view), sep = ";";
    if (bg != ((pen.style >> 4) & 7)) out += sep, append_bg(out, bg, view), sep = ";";
    if (blink != bool(pen.style & 0x80)) out += sep, out += blink ? "5" : "25";  // SGR 5 blink, 25 steady
  }
  out += 'm';
  pen.style = style;
}

void put_cell(std::string& out, Pen& pen, const ScreenGrid& g, const TermView& view, int row, int col) {
  move_to(out, pen, g, view, row, col);
  set_attr(out, pen, view, cell_attr(g, col, row));
  out += cell_glyph(g, col, row);
  // After the last column the cursor may wait to wrap: its place is unsure.
  if (++pen.col >= SCREEN_COLS) pen.row = pen.col = -1;
}

int cursor_kind(int kind) { return kind == CURSOR_HIDDEN || kind == CURSOR_TALL ? kind : CURSOR_NORMAL; }

void place_cursor(std::string& out, Pen& pen, const ScreenGrid* shown, const ScreenGrid& next, const TermView& view) {
  int kind = cursor_kind(next.cursor_kind), before = shown ? cursor_kind(shown->cursor_kind) : -1;
  if (kind == CURSOR_HIDDEN) {
    if (before != CURSOR_HIDDEN) out += "\x1b[?25l";  // DECTCEM: hide the cursor
    return;
  }
  int row = std::clamp(next.cursor_row, 0, SCREEN_ROWS - 1), col = std::clamp(next.cursor_col, 0, SCREEN_COLS - 1);
  if (pen.row != row || pen.col != col) cursor_position(out, view, row, col);
  if (kind != before) out += kind == CURSOR_TALL ? "\x1b[2 q" : "\x1b[4 q";  // DECSCUSR: steady block / underline
  if (before == CURSOR_HIDDEN || before < 0) out += "\x1b[?25h";  // DECTCEM: show the cursor
}

bool same_cell(const ScreenGrid& a, const ScreenGrid& b, int col, int row) {
  return cell_char(a, col, row) == cell_char(b, col, row) && cell_attr(a, col, row) == cell_attr(b, col, row);
}

}  // namespace

const Rgb PC_COLOURS[16] = {
    {0, 0, 0},      {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},   {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},  {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};

std::string_view cell_glyph(const ScreenGrid& g, int col, int row) {
  std::uint8_t c = cell_char(g, col, row);
  return cp437_utf8(c == FOREIGN_LETTER_CELL && g.foreign_letters ? 0xFE : c);
}

std::string render_frame(const ScreenGrid* shown, const ScreenGrid& next, const TermView& view) {
  std::string out;
  Pen pen;
  if (shown && shown->foreign_letters != next.foreign_letters) shown = nullptr;  // 0x98 changes its look
  if (!shown) {
    out += "\x1b[0m";  // SGR 0: plain colours for what lies beyond the grid
    out += "\x1b[2J";  // ED 2: erase the display
  } else if (shown->cursor_kind != CURSOR_HIDDEN) {
    pen.row = std::clamp(shown->cursor_row, 0, SCREEN_ROWS - 1);
    pen.col = std::clamp(shown->cursor_col, 0, SCREEN_COLS - 1);
  }
  for (int row = 0; row < SCREEN_ROWS; ++row)
    for (int col = 0; col < SCREEN_COLS; ++col)
      if (!shown || !same_cell(*shown, next, col, row)) put_cell(out, pen, next, view, row, col);
  place_cursor(out, pen, shown, next, view);
  return out;
}

std::string small_window_notice(int cols, int rows) {
  std::string out = "\x1b[0m\x1b[2J\x1b[H\x1b[?25l";  // plain colours, erase, home, no cursor
  std::string text = "Enlarge the window to 80 x 25 (it is ";
  text += std::to_string(cols);
  text += " x ";
  text += std::to_string(rows);
  text += ").";
  if (cols > 0 && text.size() > static_cast<std::size_t>(cols)) text.resize(static_cast<std::size_t>(cols));
  return out + text;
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
