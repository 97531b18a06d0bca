/*
 * Keeps printed text as a ring of coloured lines and draws a window of them into the grid.
 * Printing formats the text, splits it into lines, appends them and redraws at the newest;
 * scrolling only moves top, the ring index of the first line shown. The line at last is the open
 * one that further output continues, and the lines from first up to it are closed. An index of -1
 * means nothing has been printed since the last reset. Drawing changes the grid alone, so showing
 * it takes a zflush by the caller.
 */
#include "screen/work_area.h"

#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/error.h"
#include "screen/input.h"

namespace {

constexpr int PRINTF_MAX = 320;

// The sum keeps negative indices in range, as % keeps the sign in C++: ring(-1) is (-1 + 200) %
// 200 = 199.
int ring(int i) { return (i % HISTORY_LINES + HISTORY_LINES) % HISTORY_LINES; }

// Lines from a to b inclusive, around the ring.
int span(int a, int b) { return ring(b - a) + 1; }

void append(WorkArea& w, const std::string& text, std::uint8_t fg, bool end_of_line) {
  if (w.last < 0) {
    w.first = w.last = 0;
    w.line[0].clear();
  }
  w.line[w.last] += text;
  // A line has one colour, so the latest piece added to it recolours the whole line.
  w.color[w.last] = fg;
  if (!end_of_line) {
    w.column = static_cast<int>(w.line[w.last].size());
    return;
  }
  w.last = ring(w.last + 1);
  // Once the ring is full the new open line takes the oldest line's slot, so at most 199 closed
  // lines are held beside it.
  if (w.last == w.first) w.first = ring(w.first + 1);
  w.line[w.last].clear();
  w.color[w.last] = fg;
  w.column = 0;
}

// Splits formatted text into history lines of at most 80 characters.
void print_text(Video& v, WorkArea& w, std::uint8_t fg, const char* text) {
  std::string pending;
  for (const char* p = text; *p; ++p) {
    if (*p == '\r') continue;
    if (*p != '\n') pending.push_back(*p);
    // column counts what earlier calls left in the open line: with 70 there, the tenth new
    // character makes 80 and closes it.
    if (w.column + static_cast<int>(pending.size()) >= SCREEN_COLS || *p == '\n') {
      append(w, pending, fg, true);
      pending.clear();
    }
  }
  // Text without a final newline stays open for the next print to continue.
  if (!pending.empty()) append(w, pending, fg, false);
  work_redraw(v, w, 0);
}

void vprint(Video& v, WorkArea& w, std::uint8_t fg, const char* overflow, const char* format, va_list args) {
  char text[PRINTF_MAX + 2];
  int n = std::vsnprintf(text, sizeof text, format, args);
  // vsnprintf returns the length the full text would need, which is how a cut text is noticed.
  if (n > PRINTF_MAX) zerror("%s", overflow);
  print_text(v, w, fg, text);
}

}  // namespace

void work_reset(WorkArea& w, std::uint8_t work_fg) {
  for (int i = 0; i < HISTORY_LINES; ++i) w.line[i].clear(), w.color[i] = work_fg;
  w.first = w.last = w.top = -1;
  w.column = 0;
}

void zprintf(Video& v, WorkArea& w, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprint(v, w, v.roles[ROLE_WORK].fg, "zprintf(), buffer overflow", format, args);
  va_end(args);
}

void zcprintf(Video& v, WorkArea& w, int fg, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprint(v, w, static_cast<std::uint8_t>(fg), "zcprintf(), buffer overflow", format, args);
  va_end(args);
}

void work_redraw(Video& v, WorkArea& w, int d) {
  if (w.last < 0) return;
  int count = span(w.first, w.last);
  int rows;
  if (d == 0) {
    // With more than 22 lines the window ends at last: for last = 5 it starts at ring(5 - 21) =
    // 184 and wraps past 199.
    w.top = count <= WORK_ROWS ? w.first : ring(w.last - (WORK_ROWS - 1));
    rows = std::min(count, WORK_ROWS);
  } else {
    // How many lines lie below the window, or above it, in the direction asked. The move is cut to
    // that: PgUp asks for 21, but with 5 lines above it moves 5.
    int room = d > 0 ? span(w.top, w.last) - WORK_ROWS : ring(w.top - w.first);
    if (room <= 0) return;
    w.top = ring(w.top + (d > 0 ? std::min(d, room) : -std::min(-d, room)));
    rows = std::min(WORK_ROWS, span(w.top, w.last));
  }
  std::uint8_t bg = v.roles[ROLE_WORK].bg;
  for (int k = 0; k < rows; ++k) {
    const std::string& text = w.line[ring(w.top + k)];
    std::uint8_t a = static_cast<std::uint8_t>(bg * 16 + w.color[ring(w.top + k)]);
    // Each row is padded with blanks to the full width, to wipe the longer line that may have
    // stood there.
    for (int col = 0; col < SCREEN_COLS; ++col) {
      cell_char(v.grid, col, 1 + k) = col < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[col]) : ' ';
      cell_attr(v.grid, col, 1 + k) = a;
    }
  }
}

bool work_scroll_key(Video& v, WorkArea& w, std::uint16_t k) {
  int d;
  switch (k) {
    case key::UP: case key::CTRL_UP: d = -1; break;
    case key::DOWN: case key::CTRL_DOWN: d = 1; break;
    // One less than the 22 rows shown, so a line of the old page stays in view.
    case key::PGUP: d = -21; break;
    case key::PGDN: d = 21; break;
    case key::WHEEL_UP: d = -3; break;
    case key::WHEEL_DOWN: d = 3; break;
    case key::CTRL_PGUP: d = w.top < 0 ? 0 : -ring(w.top - w.first); break;
    case key::CTRL_PGDN: d = w.top < 0 ? 0 : std::max(0, span(w.top, w.last) - WORK_ROWS); break;
    default: return false;
  }
  // Zero must not be passed on: work_redraw takes it as a jump to the newest lines, which would
  // throw Ctrl-PgUp at the top down to the bottom.
  if (d != 0) work_redraw(v, w, d);
  return true;
}

void work_clear(Video& v, WorkArea& w) {
  zfill(v, 0, 79, 1, 22, v.roles[ROLE_WORK].bg);
  // Without the reset the next redraw would bring the old lines back.
  work_reset(w, v.roles[ROLE_WORK].fg);
}

void work_save(Video& v, WorkArea& w, const std::string& dir) {
  if (w.last < 0) {
    zprintf(v, w, "Screen buffer empty.\n\n");
    return;
  }
  std::string name = "snapshot.0";
  bool free_found = false;
  for (char c = '0'; c <= '9' && !free_found; ++c) {
    name.back() = c;
    struct stat st {};
    free_found = ::lstat((dir + name).c_str(), &st) != 0;  // a dangling link is no free name
  }
  if (!free_found) name = "snapshot.0";
  // Never through a link: a snapshot is written where it is named.
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (free_found ? O_EXCL : O_TRUNC);
  // For a name found free, O_EXCL makes the open fail if a file has appeared there since the
  // lstat.
  int fd = ::open((dir + name).c_str(), flags, 0644);
  std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "w");
  if (!f) {
    // When fdopen fails no stream owns the descriptor, so it is closed by hand.
    if (fd >= 0) ::close(fd);
    zcprintf(v, w, v.roles[ROLE_ALERT].fg, "Can't create \"%s\".\n\n", name.c_str());
    return;
  }
  // Printed before the copy loop, so this notice is itself among the lines saved.
  if (!free_found) zcprintf(v, w, v.roles[ROLE_ALERT].fg, "\"snapshot.0\" overwritten.\n");
  int n = 0;
  // Stops before last: the open line is neither written nor counted.
  for (int i = w.first; i != w.last; i = ring(i + 1), ++n) std::fprintf(f, "%s\n", w.line[i].c_str());
  // The error flag must be read before fclose ends the stream; fclose can still fail as it writes
  // out buffered text.
  bool ok = !std::ferror(f);
  if (std::fclose(f) != 0) ok = false;
  if (!ok) {
    zcprintf(v, w, v.roles[ROLE_ALERT].fg, "\"%s\" could not be written completely.\n\n", name.c_str());
    return;
  }
  zprintf(v, w, "%d lines saved to \"%s\".\n\n", n, name.c_str());
}
