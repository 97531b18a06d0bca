#include "platform/term_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "test_support.h"

namespace {


#define EXPECT_BYTES(actual, expected) EXPECT_EQ(escaped(actual), escaped(expected))

ScreenGrid blank(int attr = 0x07, int cursor_kind = CURSOR_HIDDEN) {
  ScreenGrid g;
  for (int row = 0; row < SCREEN_ROWS; ++row)
    for (int col = 0; col < SCREEN_COLS; ++col) cell_char(g, col, row) = ' ', cell_attr(g, col, row) = attr;
  g.cursor_kind = cursor_kind;
  return g;
}

void put(ScreenGrid& g, int col, int row, const char* text, int attr) {
  for (; *text; ++text, ++col) cell_char(g, col, row) = *text, cell_attr(g, col, row) = attr;
}

TEST(TermOutput, FullFrame) {
  ScreenGrid g = blank(0x17);
  cell_char(g, 0, 0) = 0xDA;
  cell_char(g, 79, 24) = 0x00;
  std::string expected = "\x1b[0m\x1b[2J\x1b[H\x1b[0;37;44m\xe2\x94\x8c" + std::string(79, ' ');
  for (int row = 1; row < SCREEN_ROWS; ++row) {
    expected += "\x1b[";
    expected += std::to_string(row + 1);
    expected += 'H';
    expected += std::string(80, ' ');
  }
  expected += "\x1b[?25l";
  EXPECT_BYTES(render_frame(nullptr, g), expected);
}

TEST(TermOutput, NothingChangedSendsNothing) {
  ScreenGrid g = blank();
  EXPECT_BYTES(render_frame(&g, g), "");
  g.cursor_kind = CURSOR_NORMAL, g.cursor_col = 5, g.cursor_row = 3;
  EXPECT_BYTES(render_frame(&g, g), "");
}

TEST(TermOutput, OneCell) {
  ScreenGrid before = blank(), after = before;
  put(after, 10, 5, "A", 0x1F);
  EXPECT_BYTES(render_frame(&before, after), "\x1b[6;11H\x1b[0;97;44mA");
}

// DOS colours in ANSI order: blue 1 is ANSI 4, red 4 is ANSI 1, cyan 3 is
// ANSI 6, brown 6 is ANSI 3; 8 to 15 are the bright forms; bit 7 blinks.
TEST(TermOutput, Colours) {
  const std::pair<int, const char*> cases[] = {
      {0x07, "0;37;40"}, {0x01, "0;34;40"}, {0x04, "0;31;40"}, {0x03, "0;36;40"}, {0x06, "0;33;40"},
      {0x02, "0;32;40"}, {0x05, "0;35;40"}, {0x08, "0;90;40"}, {0x09, "0;94;40"}, {0x0C, "0;91;40"},
      {0x0E, "0;93;40"}, {0x0F, "0;97;40"}, {0x70, "0;30;47"}, {0x10, "0;30;44"}, {0x40, "0;30;41"},
      {0x30, "0;30;46"}, {0x60, "0;30;43"}, {0x8F, "0;97;40;5"}, {0xB4, "0;31;46;5"},
  };
  ScreenGrid before = blank(0x00);
  for (auto [attr, sgr] : cases) {
    ScreenGrid after = before;
    put(after, 0, 0, "x", attr);
    std::string expected = "\x1b[H\x1b[";
    expected += sgr;
    expected += "mx";
    EXPECT_BYTES(render_frame(&before, after), expected) << std::hex << attr;
  }
}

// The bytes for "a" in attribute `first` at the top left of a black screen,
// and "b" after it in `second` when that differs.
std::string two_cells(int first, int second, const TermView& view) {
  ScreenGrid before = blank(0x00), after = before;
  put(after, 0, 0, "a", first);
  if (second != first) put(after, 1, 0, "b", second);
  return render_frame(&before, after, view);
}

// 24-bit terminals get the colours as the palette shows them, unchanged
// cells or not.
TEST(TermOutput, DirectColours) {
  Rgb rgb[16];
  std::copy(std::begin(PC_COLOURS), std::end(PC_COLOURS), rgb);
  rgb[6] = {120, 120, 120};
  TermView direct;
  direct.colours = ColourMode::direct;
  direct.rgb = rgb;
  const std::tuple<int, int, const char*> cases[] = {
      {0x07, 0x07, "\x1b[0;38;2;170;170;170;48;2;0;0;0ma"},
      {0x1E, 0x1E, "\x1b[0;38;2;255;255;85;48;2;0;0;170ma"},
      {0xE8, 0xE8, "\x1b[0;38;2;85;85;85;48;2;120;120;120;5ma"},  // blink, and brown shown grey
      {0x17, 0x1F, "\x1b[0;38;2;170;170;170;48;2;0;0;170ma\x1b[38;2;255;255;255mb"},
      {0x17, 0x27, "\x1b[0;38;2;170;170;170;48;2;0;0;170ma\x1b[48;2;0;170;0mb"},
  };
  for (auto [first, second, expected] : cases)
    EXPECT_BYTES(two_cells(first, second, direct), std::string("\x1b[H") + expected) << std::hex << first;
}

// Without colours an attribute shows as the terminal's own colours, in
// reverse video on a light background, bold when bright, blinking with
// bit 7; attributes that look the same need no new SGR.
TEST(TermOutput, NoColours) {
  TermView none;
  none.colours = ColourMode::none;
  const std::tuple<int, int, const char*> cases[] = {
      {0x07, 0x07, "\x1b[0ma"},
      {0x70, 0x70, "\x1b[0;7ma"},
      {0x0F, 0x0F, "\x1b[0;1ma"},
      {0x8F, 0x8F, "\x1b[0;1;5ma"},
      {0x7F, 0x7F, "\x1b[0;1;7ma"},
      {0x07, 0x70, "\x1b[0ma\x1b[0;7mb"},
      {0x07, 0x02, "\x1b[0mab"},  // green on black is plain too
      {0x70, 0x30, "\x1b[0;7mab"},
  };
  for (auto [first, second, expected] : cases)
    EXPECT_BYTES(two_cells(first, second, none), std::string("\x1b[H") + expected) << std::hex << first;
}

// Placed in a larger window, every move is shifted; what lies around the
// grid is erased in the terminal's own colours.
TEST(TermOutput, PlacedGrid) {
  TermView view;
  view.top = 3, view.left = 10;
  ScreenGrid before = blank(0x07, CURSOR_NORMAL);
  before.cursor_col = 40;
  ScreenGrid after = before;
  put(after, 0, 0, "A", 0x07);
  put(after, 5, 2, "B", 0x07);
  after.cursor_col = 7, after.cursor_row = 2;
  EXPECT_BYTES(render_frame(&before, after, view), "\x1b[4;11H\x1b[0;37;40mA\x1b[6;16HB\x1b[6;18H");
  std::string full = render_frame(nullptr, before, view);
  EXPECT_TRUE(full.starts_with("\x1b[0m\x1b[2J\x1b[4;11H")) << escaped(full.substr(0, 20));
  EXPECT_NE(full.find("\x1b[28;11H"), std::string::npos);  // the last row
}

TEST(TermOutput, SmallWindowNotice) {
  EXPECT_BYTES(small_window_notice(70, 20),
               "\x1b[0m\x1b[2J\x1b[H\x1b[?25lEnlarge the window to 80 x 25 (it is 70 x 20).");
  EXPECT_BYTES(small_window_notice(20, 5), "\x1b[0m\x1b[2J\x1b[H\x1b[?25lEnlarge the window t");
}

TEST(TermOutput, AttributeChangesWithinAFrame) {
  const std::tuple<int, int, const char*> cases[] = {
      {0x17, 0x1F, "\x1b[0;37;44ma\x1b[97mb"},    {0x17, 0x27, "\x1b[0;37;44ma\x1b[42mb"},
      {0x17, 0x2F, "\x1b[0;37;44ma\x1b[97;42mb"}, {0x17, 0x97, "\x1b[0;37;44ma\x1b[5mb"},
      {0x97, 0x17, "\x1b[0;37;44;5ma\x1b[25mb"},  {0x17, 0x17, "\x1b[0;37;44mab"},
  };
  ScreenGrid before = blank(0x00);
  for (auto [first, second, expected] : cases) {
    ScreenGrid after = before;
    put(after, 0, 0, "a", first);
    put(after, 1, 0, "b", second);
    std::string e = "\x1b[H";
    e += expected;
    EXPECT_BYTES(render_frame(&before, after), e) << std::hex << first << " " << second;
  }
}

// Between two changed cells on a row: rewrite short unchanged gaps of the
// same colour, step over the others, move across rows.
TEST(TermOutput, CursorMovesOnlyWhereNeeded) {
  ScreenGrid before = blank(0x07);
  put(before, 1, 0, "\xc4\xc4", 0x07);
  put(before, 20, 0, "__", 0x70);
  const std::tuple<int, int, int, int, const char*> cases[] = {
      {0, 0, 3, 0, "\x1b[H\x1b[0;37;40mX\x1b[2CX"},  // two box characters are 6 bytes
      {4, 0, 7, 0, "\x1b[1;5H\x1b[0;37;40mX  X"},
      {4, 0, 9, 0, "\x1b[1;5H\x1b[0;37;40mX    X"},
      {4, 0, 16, 0, "\x1b[1;5H\x1b[0;37;40mX\x1b[11CX"},
      {19, 0, 22, 0, "\x1b[1;20H\x1b[0;37;40mX\x1b[2CX"},  // the gap has other colours
      {5, 2, 5, 3, "\x1b[3;6H\x1b[0;37;40mX\x1b[4;6HX"},
      {0, 3, 1, 3, "\x1b[4H\x1b[0;37;40mXX"},
      {79, 0, 0, 1, "\x1b[1;80H\x1b[0;37;40mX\x1b[2HX"},  // after the last column: unsure
  };
  for (auto [col1, row1, col2, row2, expected] : cases) {
    ScreenGrid after = before;
    put(after, col1, row1, "X", 0x07);
    put(after, col2, row2, "X", 0x07);
    EXPECT_BYTES(render_frame(&before, after), expected) << col1 << "," << row1 << " " << col2 << "," << row2;
  }
}

TEST(TermOutput, Cursor) {
  struct Case {
    int kind_before, col_before, row_before, kind, col, row;
    const char* expected;
  };
  const Case cases[] = {
      {CURSOR_HIDDEN, 0, 0, CURSOR_NORMAL, 5, 3, "\x1b[4;6H\x1b[4 q\x1b[?25h"},
      {CURSOR_HIDDEN, 0, 0, CURSOR_TALL, 0, 0, "\x1b[H\x1b[2 q\x1b[?25h"},
      {CURSOR_NORMAL, 5, 3, CURSOR_NORMAL, 7, 3, "\x1b[4;8H"},
      {CURSOR_NORMAL, 5, 3, CURSOR_TALL, 5, 3, "\x1b[2 q"},
      {CURSOR_TALL, 5, 3, CURSOR_NORMAL, 5, 4, "\x1b[5;6H\x1b[4 q"},
      {CURSOR_TALL, 5, 3, CURSOR_HIDDEN, 9, 9, "\x1b[?25l"},
      {CURSOR_HIDDEN, 5, 3, CURSOR_HIDDEN, 9, 9, ""},
      {CURSOR_NORMAL, 0, 0, CURSOR_NORMAL, 90, 30, "\x1b[25;80H"},
      {CURSOR_NORMAL, 0, 0, CURSOR_NORMAL, -4, 2, "\x1b[3H"},
  };
  for (const Case& c : cases) {
    ScreenGrid before = blank(0x07, c.kind_before), after = blank(0x07, c.kind);
    before.cursor_col = c.col_before, before.cursor_row = c.row_before;
    after.cursor_col = c.col, after.cursor_row = c.row;
    EXPECT_BYTES(render_frame(&before, after), c.expected) << c.kind_before << " -> " << c.kind;
  }
}

TEST(TermOutput, CursorAfterCells) {
  ScreenGrid before = blank(0x07, CURSOR_NORMAL), after = before;
  put(after, 3, 0, "X", 0x07);
  after.cursor_col = 4;
  EXPECT_BYTES(render_frame(&before, after), "\x1b[3C\x1b[0;37;40mX");  // ends where the cursor goes
  after.cursor_col = 0, after.cursor_row = 1;
  EXPECT_BYTES(render_frame(&before, after), "\x1b[3C\x1b[0;37;40mX\x1b[2H");
  ScreenGrid first = blank(0x07, CURSOR_NORMAL);
  first.cursor_col = 2, first.cursor_row = 1;
  std::string full = render_frame(nullptr, first);
  EXPECT_TRUE(full.ends_with("    \x1b[2;3H\x1b[4 q\x1b[?25h")) << escaped(full.substr(full.size() - 20));
}

TEST(TermOutput, Palette) {
  EXPECT_BYTES(palette_sequence(1, 0, 0, 255), "\x1b]4;4;rgb:00/00/ff\x1b\\");
  EXPECT_BYTES(palette_sequence(6, 0x80, 0x80, 0x80), "\x1b]4;3;rgb:80/80/80\x1b\\");
  EXPECT_BYTES(palette_sequence(14, 255, 255, 40), "\x1b]4;11;rgb:ff/ff/28\x1b\\");
  EXPECT_BYTES(palette_sequence(8, 214, 214, 214), "\x1b]4;8;rgb:d6/d6/d6\x1b\\");
  EXPECT_BYTES(palette_sequence(16, 0, 0, 0), "");
  EXPECT_BYTES(std::string(PALETTE_RESET), "\x1b]104\x1b\\");
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(ansi_colour(c), ansi[c]) << c;
}

}  // namespace
