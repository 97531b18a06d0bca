// How many bytes the terminal renderer sends for typical screen updates.
// Counts bytes only, so the figures are the same on every machine.

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/term_output.h"

namespace {

constexpr std::uint8_t WORK = 0x28, PANEL = 0x6B, HELP = 0x70, HELP_EMPH = 0x7F, MARK = 0x3E;

void put(ScreenGrid& g, int col, int row, const char* text, std::uint8_t attr) {
  for (; *text && col < SCREEN_COLS; ++text, ++col) {
    cell_char(g, col, row) = static_cast<std::uint8_t>(*text);
    cell_attr(g, col, row) = attr;
  }
}

void fill(ScreenGrid& g, int left, int right, int top, int bottom, std::uint8_t attr) {
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) cell_char(g, col, row) = ' ', cell_attr(g, col, row) = attr;
}

void frame(ScreenGrid& g, int left, int right, int top, int bottom, std::uint8_t attr) {
  for (int col = left; col <= right; ++col) {
    cell_char(g, col, top) = cell_char(g, col, bottom) = 0xC4;
    cell_attr(g, col, top) = cell_attr(g, col, bottom) = attr;
  }
  for (int row = top; row <= bottom; ++row) {
    cell_char(g, left, row) = cell_char(g, right, row) = 0xB3;
    cell_attr(g, left, row) = cell_attr(g, right, row) = attr;
  }
  cell_char(g, left, top) = 0xDA, cell_char(g, right, top) = 0xBF;
  cell_char(g, left, bottom) = 0xC0, cell_char(g, right, bottom) = 0xD9;
}

const char* const HELP_LINES[] = {
    "The text window shows the line with the unknown word, and",
    "the lines around it. The word itself is marked.",
    "",
    "Keys of the action panel:",
    "  Enter    accept the word for this run",
    "  Alt-A    add the word to the user dictionary",
    "  Alt-F    add the word to the file's own dictionary",
    "  Alt-R    replace the word, with a choice of candidates",
    "  Alt-E    edit the line",
    "  Alt-U    undo the last decision",
    "  Alt-X    save what is done so far and end",
    "  Esc      end without saving",
    "",
    "Holding Shift while adding a word keeps its capitals.",
    "Candidates are ordered by how close they are to the word.",
    "With the mouse, click a candidate to take it, and the",
    "right button to leave the list.",
    "Press F1 in any window for help about that window.",
    "The message line at the bottom says what was done.",
    "",
};
constexpr int HELP_LEFT = 10, HELP_TOP = 4, HELP_WIDTH = 60, HELP_HEIGHT = 18;

// The help text from line `first`, in its window's text region.
void help_text(ScreenGrid& g, int first) {
  fill(g, HELP_LEFT, HELP_LEFT + HELP_WIDTH - 1, HELP_TOP, HELP_TOP + HELP_HEIGHT - 1, HELP);
  for (int i = 0; i < HELP_HEIGHT; ++i) {
    const char* line = HELP_LINES[(first + i) % std::size(HELP_LINES)];
    put(g, HELP_LEFT, HELP_TOP + i, line, HELP);
    if (std::strncmp(line, "  Alt", 5) == 0 || std::strncmp(line, "  E", 3) == 0)
      for (int c = 0; c < 9; ++c) cell_attr(g, HELP_LEFT + c, HELP_TOP + i) = HELP_EMPH;
  }
}

// The checker's screen: the text window, the action panel and the
// message line, with the help window open over them.
ScreenGrid typical_screen() {
  ScreenGrid g;
  fill(g, 0, 79, 0, 24, WORK);
  frame(g, 0, 79, 0, 14, WORK);
  for (int row = 1; row < 14; ++row) put(g, 2, row, "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do", WORK);
  for (int c = 14; c < 19; ++c) cell_attr(g, c, 7) = MARK;
  fill(g, 0, 79, 15, 23, PANEL);
  frame(g, 0, 79, 15, 23, PANEL);
  put(g, 2, 16, "Accept  Add  File  Replace  Edit  Undo  eXit", PANEL);
  put(g, 0, 24, "Unknown word: ipsum", 0x2B);
  frame(g, HELP_LEFT - 2, HELP_LEFT + HELP_WIDTH + 1, HELP_TOP - 1, HELP_TOP + HELP_HEIGHT, HELP);
  fill(g, HELP_LEFT - 1, HELP_LEFT + HELP_WIDTH, HELP_TOP, HELP_TOP + HELP_HEIGHT - 1, HELP);
  help_text(g, 0);
  g.cursor_kind = CURSOR_HIDDEN;
  return g;
}

void report(const char* what, std::size_t bytes) { std::printf("%-58s %6zu bytes\n", what, bytes); }

}  // namespace

int main() {
  ScreenGrid screen = typical_screen();
  report("full first frame (three frames, help window)", render_frame(nullptr, screen).size());

  ScreenGrid one = screen;
  cell_char(one, 40, 20) = 'x';
  report("one cell changed", render_frame(&screen, one).size());

  ScreenGrid typed = screen;
  typed.cursor_kind = CURSOR_NORMAL, typed.cursor_col = 30, typed.cursor_row = 20;
  ScreenGrid typed_next = typed;
  cell_char(typed_next, 30, 20) = 'x';
  typed_next.cursor_col = 31;
  report("one character typed (cell and cursor)", render_frame(&typed, typed_next).size());

  ScreenGrid scrolled = screen;
  help_text(scrolled, 1);
  std::size_t scroll = render_frame(&screen, scrolled).size();
  report("help window (60 x 18) scrolled by one line", scroll);

  // The same change with every cell of the region sent again.
  ScreenGrid unknown = screen;
  for (int row = HELP_TOP; row < HELP_TOP + HELP_HEIGHT; ++row)
    for (int col = HELP_LEFT; col < HELP_LEFT + HELP_WIDTH; ++col) cell_attr(unknown, col, row) ^= 0xFF;
  std::size_t whole = render_frame(&unknown, scrolled).size();
  report("help window (60 x 18) redrawn whole", whole);

  bool ok = render_frame(&screen, one).size() < 40 && render_frame(&typed, typed_next).size() < 40 && scroll < whole;
  std::printf("goals (one cell under 40 bytes, scroll below a whole redraw): %s\n", ok ? "met" : "NOT met");
  return ok ? 0 : 1;
}
