/*
 * Draws text, frames and windows into the grid in Video; what is drawn shows only when zflush
 * hands that grid to the back end. zvideo_init comes first, since it sets the colour roles and the
 * bottom of the colour stack that drawing reads. zsave, zbuf_puts, zexplode and zrestore share one
 * window layout, row by row with two bytes a cell. Writes to the grid are clipped cell by cell, so
 * rectangles may hang over the screen's edge.
 */
#include "screen/video.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/error.h"
#include "platform/exit.h"
#include "screen/error_box.h"

namespace {

bool on_screen(int col, int row) { return col >= 0 && col < SCREEN_COLS && row >= 0 && row < SCREEN_ROWS; }

void put(Video& v, int col, int row, std::uint8_t ch, std::uint8_t attr) {
  if (!on_screen(col, row)) return;
  cell_char(v.grid, col, row) = ch;
  cell_attr(v.grid, col, row) = attr;
}

void set_attr(Video& v, int col, int row, std::uint8_t attr) {
  if (on_screen(col, row)) cell_attr(v.grid, col, row) = attr;
}

std::uint8_t attr_of(int fg, int bg) { return static_cast<std::uint8_t>((bg & 0x0F) * 16 + (fg & 0x0F)); }

// Copies one cell of a window image to the screen.
void reveal_cell(Video& v, int left, int top, int width, const CellBuffer& buf, int col, int row) {
  // A window 10 columns wide at column 5, row 3 has its cell (7, 4) at (1 * 10 + 2) * 2 = 24. The
  // image must cover the whole rectangle, as the index is not checked.
  std::size_t i = (static_cast<std::size_t>(row - top) * width + (col - left)) * 2;
  put(v, col, row, buf[i], buf[i + 1]);
}

}  // namespace

void zvideo_init(Video& v) {
  std::string error;
  if (!v.backend.open || !v.backend.open(v.backend.state, error)) zerror("%s", error.c_str());
  v.user_cursor_row = 0;
  zcursor(v, CURSOR_HIDDEN);
  if (v.display_kind == DISPLAY_ENH) zpalette(v, 1);
  v.roles = color_roles(v.display_kind, v.profile->screen.checker_colors);
  // With the stack emptied, the work colour lands in slot 0, which zpop_color never removes. The
  // roles must be set by now: role_attr and zcls read them.
  v.color_top = -1;
  zpush_color(v, role_attr(v, ROLE_WORK));
  zcls(v);
  v.ready = true;
  take_fatal_errors(v);
}

void zvideo_done(Video& v, int status) {
  // A display that was never taken is not closed. The palette is reset first, while the back end
  // is still open.
  if (v.ready && v.backend.close) {
    if (v.display_kind == DISPLAY_ENH && v.backend.reset_palette) v.backend.reset_palette(v.backend.state);
    v.backend.close(v.backend.state);
  }
  v.ready = false;
  release_fatal_errors(v);
  program_exit(status);
}

void zflush(Video& v) {
  if (v.backend.present) v.backend.present(v.backend.state, v.grid);
}

void zgotoxy(Video& v, int col, int row) {
  v.grid.cursor_col = col;
  v.grid.cursor_row = row;
}

void zcursor(Video& v, int kind) {
  if (v.video_card < 0 || v.video_card > 3) zerror("VideoType?");
  v.grid.cursor_kind = kind;
}

void zpalette(Video& v, int scheme) {
  if (!v.backend.set_palette) return;
  for (const PaletteEntry& e : PALETTE_SCHEMES[scheme ? 1 : 0])
    v.backend.set_palette(v.backend.state, e.colour, e.r * 255 / 63, e.g * 255 / 63, e.b * 255 / 63);
}

void zpush_color(Video& v, std::uint8_t attr) {
  if (v.color_top < static_cast<int>(sizeof v.color_stack) - 1) ++v.color_top;
  v.color_stack[v.color_top] = attr;
}

void zpop_color(Video& v) {
  if (v.color_top > 0) --v.color_top;
}

std::uint8_t current_color(const Video& v) { return v.color_top >= 0 ? v.color_stack[v.color_top] : 0x07; }

std::uint8_t role_attr(const Video& v, Role r) { return v.roles[r].attr(); }

void zcls(Video& v) {
  std::uint8_t a = role_attr(v, ROLE_WORK);
  for (int row = 0; row < SCREEN_ROWS; ++row)
    for (int col = 0; col < SCREEN_COLS; ++col) put(v, col, row, ' ', a);
}

void zclreol(Video& v, int end_col) {
  for (int col = v.grid.cursor_col; col <= end_col; ++col) put(v, col, v.grid.cursor_row, ' ', current_color(v));
}

void zfill(Video& v, int left, int right, int top, int bottom, int background) {
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) put(v, col, row, ' ', attr_of(0, background));
}

void zattr_span(Video& v, int col, int row, int width, int fg, int bg) {
  for (int c = col; c < col + width; ++c) set_attr(v, c, row, attr_of(fg, bg));
}

void zbox(Video& v, int left, int right, int top, int bottom) {
  std::uint8_t a = current_color(v);
  for (int col = left + 1; col < right; ++col) put(v, col, top, 196, a), put(v, col, bottom, 196, a);
  for (int row = top + 1; row < bottom; ++row) put(v, left, row, 179, a), put(v, right, row, 179, a);
  put(v, left, top, 218, a);
  put(v, right, top, 191, a);
  put(v, left, bottom, 192, a);
  put(v, right, bottom, 217, a);
}

void zshadow(Video& v, int left, int right, int top, int bottom) {
  if (v.display_kind == DISPLAY_MON) return;
  std::uint8_t a = role_attr(v, ROLE_SHADOW);
  // Starting two columns in makes the shadow look offset. Only attributes change, so the text
  // beneath stays; a save meant to undo the shadow must reach two columns and one row further than
  // the window.
  for (int col = left + 2; col <= right + 2; ++col) set_attr(v, col, bottom + 1, a);
  for (int row = top + 1; row <= bottom + 1; ++row) set_attr(v, right + 1, row, a), set_attr(v, right + 2, row, a);
}

void zsave(const Video& v, int left, int right, int top, int bottom, CellBuffer& buf) {
  buf.clear();
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) {
      // Cells off the screen still take up two bytes, or each later cell would be restored to the
      // wrong place.
      bool in = on_screen(col, row);
      buf.push_back(in ? cell_char(v.grid, col, row) : ' ');
      buf.push_back(in ? cell_attr(v.grid, col, row) : 0);
    }
}

void zrestore(Video& v, int left, int right, int top, int bottom, const CellBuffer& buf) {
  std::size_t i = 0;
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col, i += 2)
      if (i + 1 < buf.size()) put(v, col, row, buf[i], buf[i + 1]);
}

int zexplode(Video& v, int left, int right, int top, int bottom, const CellBuffer& buf) {
  int width = right - left + 1;
  // m is how often the first frame can grow by two columns and one row on each side. For columns
  // 10 to 50 and rows 5 to 15 it is min(10, 5) = 5: the first frame is columns 20 to 40 of row 10,
  // the sixth is the whole window.
  int m = std::min((right - left) / 4, (bottom - top) / 2);
  int l = left + 2 * m, r = right - 2 * m, t = top + m, b = bottom - m;
  int steps = 0;
  for (;;) {
    for (int col = l; col <= r; ++col) {
      reveal_cell(v, left, top, width, buf, col, t);
      reveal_cell(v, left, top, width, buf, col, b);
    }
    // Two columns at each side are enough: earlier frames have shown the inside, and a first frame
    // with rows between its top and bottom is at most four columns wide.
    for (int row = t + 1; row < b; ++row)
      for (int col : {l, l + 1, r - 1, r})
        if (col >= l && col <= r) reveal_cell(v, left, top, width, buf, col, row);
    ++steps;
    zflush(v);
    if (v.explode_delay > 0 && v.backend.sleep_ms) v.backend.sleep_ms(v.backend.state, v.explode_delay);
    if (t <= top) break;
    --t, ++b, l -= 2, r += 2;
  }
  return steps;
}

void zblink(Video& v, int count, bool on) {
  int row = v.grid.cursor_row;
  for (int col = v.grid.cursor_col - count; col < v.grid.cursor_col; ++col) {
    if (!on_screen(col, row)) continue;
    std::uint8_t& a = cell_attr(v.grid, col, row);
    a = on ? (a | 0x80) : (a & 0x7F);
  }
}

void zbuf_puts(CellBuffer& buf, int width, int col, int row, const char* text, int fg, int bg) {
  std::size_t i = (static_cast<std::size_t>(row) * width + col) * 2;
  // Only the end of the buffer stops the text, so the caller must fit it to the row: at width 10,
  // four characters from column 8 would put the last two on the next row.
  for (const char* p = text; *p && i + 1 < buf.size(); ++p, i += 2) {
    buf[i] = static_cast<std::uint8_t>(*p);
    buf[i + 1] = attr_of(fg, bg);
  }
}

void zclrmsg(Video& v) {
  zgotoxy(v, 0, v.profile->screen.message_row);
  zclreol(v, v.profile->screen.message_end_col);
}

void zputs_at(Video& v, int col, int row, const char* text, std::uint8_t attr) {
  for (const char* p = text; *p; ++p, ++col) put(v, col, row, static_cast<std::uint8_t>(*p), attr);
}
