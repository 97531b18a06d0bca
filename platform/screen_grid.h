#pragma once

#include <cstdint>

// The text screen: 25 rows of 80 cells of (character, attribute), laid out
// as the PC's text memory (code page 437 characters; attribute = background
// * 16 + foreground, bit 7 blink). All screen code writes only here; a back
// end shows it.
constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_ROWS = 25;

// A document transcoded into code page 437 has this byte for every letter
// that the code page lacks; a grid that says so shows it as the stand-in
// square (0xFE), not as the y with diaeresis.
constexpr std::uint8_t FOREIGN_LETTER_CELL = 0x98;

enum CursorKind : int { CURSOR_HIDDEN = 0, CURSOR_NORMAL = 1, CURSOR_TALL = 2 };

struct ScreenGrid {
  std::uint8_t cells[SCREEN_ROWS * SCREEN_COLS * 2] = {};
  int cursor_col = 0, cursor_row = 0;
  int cursor_kind = CURSOR_NORMAL;
  bool foreign_letters = false;  // see FOREIGN_LETTER_CELL
};

inline std::uint8_t& cell_char(ScreenGrid& g, int col, int row) { return g.cells[(row * SCREEN_COLS + col) * 2]; }
inline std::uint8_t& cell_attr(ScreenGrid& g, int col, int row) { return g.cells[(row * SCREEN_COLS + col) * 2 + 1]; }
inline std::uint8_t cell_char(const ScreenGrid& g, int col, int row) { return g.cells[(row * SCREEN_COLS + col) * 2]; }
inline std::uint8_t cell_attr(const ScreenGrid& g, int col, int row) { return g.cells[(row * SCREEN_COLS + col) * 2 + 1]; }
