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

void zgotoxy(Video& v, int col, int row);
void zcursor(Video& v, int kind);
void zpalette(Video& v, int scheme);

void zpush_color(Video& v, std::uint8_t attr);
void zpop_color(Video& v);
std::uint8_t current_color(const Video& v);
std::uint8_t role_attr(const Video& v, Role r);

void zcls(Video& v);
void zclreol(Video& v, int end_col);
void zfill(Video& v, int left, int right, int top, int bottom, int background);
void zattr_span(Video& v, int col, int row, int width, int fg, int bg);
void zbox(Video& v, int left, int right, int top, int bottom);
void zshadow(Video& v, int left, int right, int top, int bottom);
void zsave(const Video& v, int left, int right, int top, int bottom, CellBuffer& buf);
void zrestore(Video& v, int left, int right, int top, int bottom, const CellBuffer& buf);
// Reveals a composed window from its centre outward; returns the steps.
int zexplode(Video& v, int left, int right, int top, int bottom, const CellBuffer& buf);
void zblink(Video& v, int count, bool on);
void zbuf_puts(CellBuffer& buf, int width, int col, int row, const char* text, int fg, int bg);
void zclrmsg(Video& v);
// Writes text at (col, row) with one attribute; nothing is clipped but the
// screen's edge.
void zputs_at(Video& v, int col, int row, const char* text, std::uint8_t attr);
