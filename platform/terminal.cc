#include "platform/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>

#include "platform/colour_env.h"
#include "platform/exit.h"
#include "platform/key_decode.h"
#include "platform/term_output.h"
#include "platform/terminal_signals.h"

namespace {

TerminalState& self(void* s) { return *static_cast<TerminalState*>(s); }

void close_terminal(void* s) {
  TerminalState& t = self(s);
  SignalBlock block;
  if (!t.open) return;
  leave_terminal(t);
  remove_signal_handlers(t);
  t.open = 0;
}

bool check_terminal(int in_fd, int out_fd, const char* program_name, std::string& error) {
  if (!isatty(in_fd) || !isatty(out_fd)) {
    error = isatty(in_fd) ? "standard output is not a terminal" : "standard input is not a terminal";
    return false;
  }
  winsize ws = {};
  if (ioctl(out_fd, TIOCGWINSZ, &ws) != 0) {
    error = "cannot read the terminal's size: ";
    error += std::strerror(errno);
    return false;
  }
  if (ws.ws_col >= SCREEN_COLS && ws.ws_row >= SCREEN_ROWS) return true;
  error = "the terminal is ";
  error += std::to_string(ws.ws_col);
  error += " x ";
  error += std::to_string(ws.ws_row);
  error += "; ";
  error += program_name;
  error += " needs at least 80 x 25";
  return false;
}

// The window's size now: whether the grid fits, and where it goes (the
// middle of a larger window).
void read_size(TerminalState& t) {
  winsize ws = {};
  if (ioctl(t.out_fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return;  // as it was
  t.cols = ws.ws_col, t.rows = ws.ws_row;
  t.too_small = t.cols < SCREEN_COLS || t.rows < SCREEN_ROWS;
  t.view.top = t.too_small ? 0 : (t.rows - SCREEN_ROWS) / 2;
  t.view.left = t.too_small ? 0 : (t.cols - SCREEN_COLS) / 2;
}

std::uint8_t channel(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// How colours are sent, from the environment. Colours set through the
// palette before stay set; without the palette they are the cells' own.
void choose_colours(TerminalState& t) {
  t.view.colours = colour_mode_from_environment();
  std::copy(std::begin(PC_COLOURS), std::end(PC_COLOURS), t.rgb);
  t.view.rgb = t.rgb;
  if (t.view.colours == ColourMode::ansi16) return;
  for (int i = 0; i < 16; ++i) {
    const TermColour& c = t.palette[i];
    if (c.set) t.rgb[i] = {channel(c.r), channel(c.g), channel(c.b)};
    t.palette[i] = {};
  }
  t.palette_changed = 0;
}

bool open_terminal(void* s, std::string& error) {
  TerminalState& t = self(s);
  if (t.open) return true;
  if (!check_terminal(t.in_fd, t.out_fd, t.program_name, error)) return false;
  if (!tty_save(t.tty, t.in_fd)) {
    error = "cannot read the terminal's settings: ";
    error += std::strerror(errno);
    return false;
  }
  choose_colours(t);
  t.esc_wait_ms = escape_delay_ms(std::getenv("ESCDELAY"));
  SignalBlock block;
  if (!install_signal_handlers(t) || !take_terminal(t)) {
    error = "cannot take the terminal: ";
    error += std::strerror(errno);
    remove_signal_handlers(t);
    return false;
  }
  static bool at_exit = false;  // every way out gives the terminal back
  if (!at_exit) at_exit = std::atexit([] { close_terminal(&terminal_state); }) == 0;
  t.open = 1;
  read_size(t);
  t.have_grid = t.grid_shown = t.notice_shown = false;
  t.pending.clear();
  t.modifiers = t.held = 0;
  t.presses[0] = t.presses[1] = t.releases[0] = t.releases[1] = 0;
  return true;
}

// What the signal handlers noted: the terminal is taken again after a stop,
// and after a stop or a resize (the window may have another size now) it
// is drawn whole.
void settle_signals(TerminalState& t) {
  drain_wake_pipe(t);
  bool redraw = t.resized || t.continued;
  if (t.continued) {
    t.continued = 0;
    SignalBlock block;
    if (t.open && !t.taken) take_terminal(t);
  }
  t.resized = 0;
  if (!redraw) return;
  read_size(t);
  t.grid_shown = t.notice_shown = false;
}

// Sends what turns the terminal's picture into `g`; a window too small for
// it shows a notice until it is large enough.
void draw(TerminalState& t, const ScreenGrid& g) {
  if (!t.taken || t.too_small) {
    if (t.taken && !t.notice_shown) write_to_terminal(t.out_fd, small_window_notice(t.cols, t.rows));
    t.notice_shown = t.taken;
    t.grid_shown = false;
    return;
  }
  std::string out = render_frame(t.grid_shown ? &t.grid : nullptr, g, t.view);
  if (!out.empty()) write_to_terminal(t.out_fd, out);  // one write per frame
  t.grid_shown = true;
}

void present(void* s, const ScreenGrid& g) {
  TerminalState& t = self(s);
  settle_signals(t);
  draw(t, g);
  t.grid = g;
  t.have_grid = true;
}

void redraw_if_needed(TerminalState& t) {
  settle_signals(t);
  if (!t.grid_shown && t.have_grid) draw(t, t.grid);
}

enum class Wait { input, woken, timed_out, hung_up };

Wait wait_input(TerminalState& t, int timeout_ms) {
  pollfd fds[2] = {{t.in_fd, POLLIN, 0}, {t.wake_fds[0], POLLIN, 0}};
  int n = poll(fds, 2, timeout_ms);
  if (n < 0) return errno == EINTR ? Wait::woken : Wait::hung_up;
  if (n == 0) return Wait::timed_out;
  if (fds[0].revents & POLLIN) return Wait::input;
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return Wait::hung_up;
  return Wait::woken;
}

// False when the terminal is gone.
bool read_input(TerminalState& t) {
  char buf[256];
  ssize_t n = read(t.in_fd, buf, sizeof buf);
  if (n > 0) t.pending.append(buf, static_cast<std::size_t>(n));
  return n > 0 || (n < 0 && (errno == EINTR || errno == EAGAIN));
}

// Without its terminal the program can neither show nor ask anything.
[[noreturn]] void terminal_lost(TerminalState& t) {
  close_terminal(&t);
  program_exit(1);
}

// A mouse report in the grid's cells. A press outside the grid, or while
// the grid is not shown, is not taken (false); other reports keep the
// pointer on the grid's edge.
bool apply_mouse(TerminalState& t, const DecodedInput& d) {
  const MouseReport& m = d.mouse;
  int col = m.col - t.view.left, row = m.row - t.view.top;
  bool outside = col < 0 || col >= SCREEN_COLS || row < 0 || row >= SCREEN_ROWS;
  if (m.action == MouseAction::press && (outside || t.too_small)) return false;
  t.col = std::clamp(col, 0, SCREEN_COLS - 1), t.row = std::clamp(row, 0, SCREEN_ROWS - 1);
  t.modifiers = d.modifiers;
  if (m.button != MOUSE_LEFT && m.button != MOUSE_RIGHT) return true;
  if (m.action == MouseAction::press) ++t.presses[m.button], t.held |= 1 << m.button;
  if (m.action == MouseAction::release) ++t.releases[m.button], t.held &= ~(1 << m.button);
  return true;
}

// The key that stops the job when the line discipline reads signal keys
// (Ctrl-Z, as `stty susp` names it). Raw mode reads it as a key, so the
// back end does what the line discipline would have done.
bool is_suspend_key(const TerminalState& t, unsigned char c) {
  const termios& mode = t.tty.saved;
  cc_t susp = mode.c_cc[VSUSP];
  return (mode.c_lflag & ISIG) && susp != _POSIX_VDISABLE && susp < 0x20 && susp != 0x1B && c == susp;
}

// The next event from the bytes read so far; the Esc wait is here.
DecodedInput next_event(TerminalState& t) {
  DecodedInput d = decode_input(t.pending);
  while (d.status == InputStatus::partial) {
    Wait w = wait_input(t, t.esc_wait_ms);
    if (w == Wait::hung_up || (w == Wait::input && !read_input(t))) terminal_lost(t);
    d = decode_input(t.pending, w == Wait::timed_out);
  }
  t.pending.erase(0, d.length);
  return d;
}

long now_ms() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint16_t next_key(void* s, int timeout_ms) {
  TerminalState& t = self(s);
  long deadline = timeout_ms < 0 ? -1 : now_ms() + timeout_ms;
  for (;;) {
    redraw_if_needed(t);
    if (!t.pending.empty() && is_suspend_key(t, static_cast<unsigned char>(t.pending[0]))) {
      t.pending.erase(0, 1);
      stop_job();
      continue;
    }
    if (!t.pending.empty()) {
      DecodedInput d = next_event(t);
      // Keys typed while the window is too small are typed blind: dropped.
      if (d.status == InputStatus::key && !t.too_small) {
        t.modifiers = d.modifiers;
        return d.key;
      }
      if (d.status == InputStatus::mouse && apply_mouse(t, d)) return 0;
      continue;  // bytes that mean nothing here
    }
    int wait = deadline < 0 ? -1 : static_cast<int>(std::max(0L, deadline - now_ms()));
    Wait w = wait_input(t, wait);
    if (w == Wait::timed_out) return 0;
    if (w == Wait::hung_up || (w == Wait::input && !read_input(t))) terminal_lost(t);
  }
}

bool take(int& count) {
  if (count == 0) return false;
  count = 0;
  return true;
}

void set_palette(void* s, int colour, int r, int g, int b) {
  TerminalState& t = self(s);
  if (colour < 0 || colour > 15) return;
  if (t.view.colours != ColourMode::ansi16) {
    // The terminal's palette stays as it is: the cells carry the colour.
    t.rgb[colour] = {channel(r), channel(g), channel(b)};
    t.grid_shown = false;
    return;
  }
  t.palette[colour] = {true, r, g, b};
  t.palette_changed = 1;
  if (t.taken) write_to_terminal(t.out_fd, palette_sequence(colour, r, g, b));
}

void reset_palette(void* s) {
  TerminalState& t = self(s);
  for (TermColour& c : t.palette) c = {};
  std::copy(std::begin(PC_COLOURS), std::end(PC_COLOURS), t.rgb);
  if (t.palette_changed && t.taken) write_to_terminal(t.out_fd, PALETTE_RESET.data(), PALETTE_RESET.size());
  t.palette_changed = 0;
}

// The frame reaches the terminal before the pause, so that the pause shows.
void sleep_ms(void* s, int ms) {
  tcdrain(self(s).out_fd);
  timespec left = {ms / 1000, (ms % 1000) * 1000000L};
  while (ms > 0 && nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

Backend terminal_backend_on(int in_fd, int out_fd, const char* program_name) {
  TerminalState& t = terminal_state;
  if (!t.open) t.in_fd = in_fd, t.out_fd = out_fd, t.program_name = program_name;
  Backend b;
  b.state = &t;
  b.open = open_terminal;
  b.close = close_terminal;
  b.present = present;
  b.next_key = next_key;
  b.modifiers = [](void* s) { return self(s).modifiers; };
  b.take_press = [](void* s, int button) { return button >= 0 && button < 2 && take(self(s).presses[button]); };
  b.take_release = [](void* s, int button) { return button >= 0 && button < 2 && take(self(s).releases[button]); };
  b.buttons_held = [](void* s) { return self(s).held; };
  b.pointer = [](void* s, int& col, int& row) { col = self(s).col, row = self(s).row; };
  b.move_pointer = [](void* s, int col, int row) { self(s).col = col, self(s).row = row; };
  b.set_palette = set_palette;
  b.reset_palette = reset_palette;
  b.sleep_ms = sleep_ms;
  return b;
}

bool terminal_usable(const char* program_name, std::string& why) {
  return check_terminal(STDIN_FILENO, STDOUT_FILENO, program_name, why);
}

Backend terminal_backend(const char* program_name) {
  return terminal_backend_on(STDIN_FILENO, STDOUT_FILENO, program_name);
}
