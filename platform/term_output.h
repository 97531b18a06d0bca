#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen_grid.h"

// What the terminal is sent to show the screen grid: cells as UTF-8 glyphs
// in ANSI colours, the cursor, the palette.

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// The PC's sixteen text colours as its palette shows them at start.
extern const Rgb PC_COLOURS[16];

// How colours reach the terminal: as its 16 ANSI colours, as direct RGB
// colours (24-bit terminals), or not at all (NO_COLOR: the terminal's own
// colours, with reverse video for light backgrounds and bold for bright
// text).
enum class ColourMode { ansi16, direct, none };

// Where the grid lies on the terminal (a larger window shows it centred)
// and how its colours are sent.
struct TermView {
  int top = 0, left = 0;
  ColourMode colours = ColourMode::ansi16;
  const Rgb* rgb = PC_COLOURS;  // direct: how each of the 16 colours looks
};

// How a cell's character looks on the terminal, in UTF-8.
std::string_view cell_glyph(const ScreenGrid& g, int col, int row);

// The bytes that turn a terminal showing `shown` into one showing `next`:
// only the cells that differ, colours only where they change, then the
// cursor. Without `shown` (contents unknown) the screen is cleared and
// drawn whole. The terminal's cursor is taken to be where `shown` put it.
std::string render_frame(const ScreenGrid* shown, const ScreenGrid& next, const TermView& view = {});

// What a window too small for the grid shows instead: one line asking for
// a larger one, cut to the window's width.
std::string small_window_notice(int cols, int rows);

// The ANSI number (0..15) of a PC text colour (0..15).
int ansi_colour(int pc_colour);

// Sets how a PC text colour looks (r, g, b 0..255); empty for a colour
// outside 0..15.
std::string palette_sequence(int pc_colour, int r, int g, int b);

// Gives all colours back their terminal's own values.
inline constexpr std::string_view PALETTE_RESET = "\x1b]104\x1b\\";  // OSC 104 ST: reset the palette
