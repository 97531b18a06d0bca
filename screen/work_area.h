#pragma once

#include <cstdint>
#include <string>

#include "screen/video.h"

// The manager's scrolling work area: the last 200 lines printed, shown in
// rows 1 to 22.
constexpr int HISTORY_LINES = 200;
constexpr int WORK_ROWS = 22;

struct WorkArea {
  std::string line[HISTORY_LINES];
  std::uint8_t color[HISTORY_LINES] = {};
  int first = -1, last = -1, top = -1;
  int column = 0;
};

void work_reset(WorkArea& w, std::uint8_t work_fg);

// Appends formatted text in the work foreground (zprintf) or a given one
// (zcprintf), then shows the newest lines.
void zprintf(Video& v, WorkArea& w, const char* format, ...) __attribute__((format(printf, 3, 4)));
void zcprintf(Video& v, WorkArea& w, int fg, const char* format, ...) __attribute__((format(printf, 4, 5)));

// Scrolls by `distance` lines (0: follow the newest output) and redraws.
void work_redraw(Video& v, WorkArea& w, int distance);
// Scrolls for Up, Down, PgUp, PgDn, their Ctrl forms and the mouse wheel;
// false for other keys.
bool work_scroll_key(Video& v, WorkArea& w, std::uint16_t key);
// Clear Screen.
void work_clear(Video& v, WorkArea& w);
// Save Screen: the closed lines to the first free "snapshot.N" in `dir`
// (snapshot.0 again when all ten are taken). A file that cannot be written
// is said in the work area.
void work_save(Video& v, WorkArea& w, const std::string& dir = "");
