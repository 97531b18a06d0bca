#pragma once

#include <cstdint>
#include <vector>

#include "base/profile.h"
#include "platform/backend.h"
#include "platform/screen_grid.h"
#include "screen/colors.h"

// An off-screen window image: rows of (character, attribute) cells.
using CellBuffer = std::vector<std::uint8_t>;

// The screen toolkit's state: the grid the programs draw into, the back end
// that shows it, the colour roles and the colour stack, and the program's
// profile (its message line, error box, colours). One per program.
struct Video {
  explicit Video(const Profile& p) : profile(&p) {}
  const Profile* profile;
  ScreenGrid grid;
  Backend backend;
  ColorRoles roles;
  int display_kind = DISPLAY_ENH;
  int video_card = 0;
  int explode_delay = 0;
  std::uint8_t color_stack[40] = {};
  int color_top = -1;
  int user_cursor_row = 0;
  bool ready = false;
};


// Takes the display, sets the colour roles and palette, clears the screen.
// A display that cannot be taken is fatal before anything is drawn.
void zvideo_init(Video& v);
// Gives the display back and ends the program with `status`.
[[noreturn]] void zvideo_done(Video& v, int status = 0);
// Shows the grid (only what changed).
void zflush(Video& v);

// Puts the cursor at (col, row); it shows there at the next zflush.
void zgotoxy(Video& v, int col, int row);
// The cursor's shape: CURSOR_HIDDEN, CURSOR_NORMAL or CURSOR_TALL.
void zcursor(Video& v, int kind);
// Sets the terminal's palette to colour scheme 0 or 1, where it has one.
void zpalette(Video& v, int scheme);

// The colour that writing uses, kept on a stack: push one for a while,
// pop to go back to the one before.
void zpush_color(Video& v, std::uint8_t attr);
void zpop_color(Video& v);
std::uint8_t current_color(const Video& v);
// The attribute (foreground and background) of a colour role.
std::uint8_t role_attr(const Video& v, Role r);

// Blanks the whole screen in the work area's colour.
void zcls(Video& v);
// Blanks the cursor's row from the cursor to end_col, in the current colour.
void zclreol(Video& v, int end_col);
// Blanks a rectangle (edges included) on the background colour.
void zfill(Video& v, int left, int right, int top, int bottom, int background);
// Recolours `width` cells from (col, row), their characters kept.
void zattr_span(Video& v, int col, int row, int width, int fg, int bg);
// Draws a single-line frame on the rectangle's edges, in the current colour.
void zbox(Video& v, int left, int right, int top, int bottom);
// Darkens the two columns right of a window and the row below it (not on
// a monochrome display).
void zshadow(Video& v, int left, int right, int top, int bottom);
// Copies the rectangle's cells into buf, and back; cells off the screen
// are kept as blanks and not written back.
void zsave(const Video& v, int left, int right, int top, int bottom, CellBuffer& buf);
void zrestore(Video& v, int left, int right, int top, int bottom, const CellBuffer& buf);
// Reveals a composed window from its centre outward; returns the steps.
int zexplode(Video& v, int left, int right, int top, int bottom, const CellBuffer& buf);
// Makes the `count` cells left of the cursor blink, or stop blinking.
void zblink(Video& v, int count, bool on);
// Writes text into a saved rectangle `width` cells wide, at (col, row).
void zbuf_puts(CellBuffer& buf, int width, int col, int row, const char* text, int fg, int bg);
// Blanks the message line.
void zclrmsg(Video& v);
// Writes text at (col, row) with one attribute; nothing is clipped but the
// screen's edge.
void zputs_at(Video& v, int col, int row, const char* text, std::uint8_t attr);
