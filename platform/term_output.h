#pragma once

#include <string>
#include <string_view>

#include "platform/screen_grid.h"

// What the terminal is sent to show the screen grid: cells as UTF-8 glyphs
// in ANSI colours, the cursor, the palette.

// The bytes that turn a terminal showing `shown` into one showing `next`:
// only the cells that differ, colours only where they change, then the
// cursor. Without `shown` (contents unknown) the screen is cleared and
// drawn whole. The terminal's cursor is taken to be where `shown` put it.
std::string render_frame(const ScreenGrid* shown, const ScreenGrid& next);

// The ANSI number (0..15) of a PC text colour (0..15).
int ansi_colour(int pc_colour);

// Sets how a PC text colour looks (r, g, b 0..255); empty for a colour
// outside 0..15.
std::string palette_sequence(int pc_colour, int r, int g, int b);

// Gives all colours back their terminal's own values.
inline constexpr std::string_view PALETTE_RESET = "\x1b]104\x1b\\";  // OSC 104 ST: reset the palette
