#pragma once

#include <csignal>
#include <cstddef>
#include <string>

#include "platform/screen_grid.h"
#include "platform/term_output.h"
#include "platform/tty_mode.h"

// The terminal back end's state: one per process, since signal handlers
// must reach it.
struct TermColour {
  bool set = false;
  int r = 0, g = 0, b = 0;
};

// How long the rest of an escape sequence, or the key typed with Alt, may
// take to follow its ESC; a lone Esc waits that long.
constexpr int DEFAULT_ESC_WAIT_MS = 25;

// The wait that ESCDELAY (milliseconds, as curses programs read it) asks
// for: 0 to 10000, else the default. Users of a slow link raise it; a
// user of a tmux whose escape-time is lower may lower it.
int escape_delay_ms(const char* escdelay);

struct TerminalState {
  int in_fd = 0, out_fd = 1;
  const char* program_name = "kavlin";
  TtyMode tty;
  // Shared with the signal handlers.
  volatile std::sig_atomic_t open = 0;   // from a successful open to close
  volatile std::sig_atomic_t taken = 0;  // raw mode, alternate screen and mouse are on
  volatile std::sig_atomic_t palette_changed = 0;
  volatile std::sig_atomic_t resized = 0, continued = 0;
  int wake_fds[2] = {-1, -1};  // self-pipe: a handler's byte ends the wait for input
  // The display.
  ScreenGrid grid;  // the latest grid presented
  bool have_grid = false;
  bool grid_shown = false;  // the terminal shows `grid`; else it is drawn whole next
  TermColour palette[16];   // the colours set; sent as OSC 4 unless colours are direct
  Rgb rgb[16];              // direct colours: how each colour looks now
  TermView view;            // where the grid lies and how colours are sent
  int cols = 0, rows = 0;   // the window's size, as last read
  bool too_small = false;   // the window cannot hold the grid: a notice shows instead
  bool notice_shown = false;
  // Input.
  std::string pending;  // bytes read but not yet decoded
  int esc_wait_ms = DEFAULT_ESC_WAIT_MS;  // see escape_delay_ms
  int modifiers = 0, held = 0;
  int presses[2] = {}, releases[2] = {};
  int col = 0, row = 0;
};

extern TerminalState terminal_state;

// Raw mode, then the screen modes; the palette colours set are sent again.
bool take_terminal(TerminalState& t);
// Undoes take_terminal when it is in force. Async-signal-safe.
void leave_terminal(TerminalState& t);

// Writes all bytes, waiting out signals and a non-blocking descriptor.
// Async-signal-safe.
bool write_to_terminal(int fd, const char* bytes, std::size_t n);
inline bool write_to_terminal(int fd, const std::string& s) { return write_to_terminal(fd, s.data(), s.size()); }
