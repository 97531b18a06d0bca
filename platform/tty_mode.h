#pragma once

#include <termios.h>

// The terminal's line discipline settings: saved once, switched to raw for
// the screen, put back at every exit.
struct TtyMode {
  int fd = -1;
  termios saved{};
  bool have_saved = false;
};

// Reads the settings of `fd` to restore later; false (errno set) when it
// is no terminal.
bool tty_save(TtyMode& mode, int fd);
// Byte-at-a-time input without echo, line editing, signal keys or flow
// control, and output without post-processing.
bool tty_raw(const TtyMode& mode);
// Puts the saved settings back. Async-signal-safe; keeps errno.
void tty_restore(const TtyMode& mode);
