#include "platform/terminal_session.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/term_output.h"

TerminalState terminal_state;

namespace {

constexpr char ENTER_SCREEN[] =
    "\x1b[?1049h"  // alternate screen, with the cursor saved
    "\x1b[?1000h"  // mouse: report button presses and releases
    "\x1b[?1002h"  // mouse: and motion while a button is held
    "\x1b[?1006h"  // mouse: in SGR form, CSI < b ; x ; y M/m
    "\x1b[?2004l"; // bracketed paste off: pasted text comes as keys

constexpr char LEAVE_SCREEN[] =
    "\x1b[?1006l"  // mouse: SGR form off
    "\x1b[?1002l"  // mouse: motion reports off
    "\x1b[?1000l"  // mouse: button reports off
    "\x1b[0m"      // SGR 0: attributes reset
    "\x1b[0 q"     // DECSCUSR 0: the terminal's own cursor shape
    "\x1b[?25h"    // DECTCEM: cursor shown
    "\x1b[?1049l"; // normal screen back, with its cursor

}  // namespace

int escape_delay_ms(const char* v) {
  if (!v || !*v) return DEFAULT_ESC_WAIT_MS;
  long ms = 0;
  for (const char* p = v; *p; ++p) {
    if (*p < '0' || *p > '9' || (ms = ms * 10 + (*p - '0')) > 10000) return DEFAULT_ESC_WAIT_MS;
  }
  return static_cast<int>(ms);
}

bool write_to_terminal(int fd, const char* bytes, std::size_t n) {
  int saved_errno = errno;
  bool ok = true;
  while (n > 0) {
    ssize_t w = write(fd, bytes, n);
    if (w > 0) {
      bytes += w, n -= static_cast<std::size_t>(w);
    } else if (w < 0 && errno == EAGAIN) {
      pollfd p = {fd, POLLOUT, 0};
      poll(&p, 1, -1);
    } else if (w < 0 && errno != EINTR) {
      ok = false;
      break;
    }
  }
  errno = saved_errno;
  return ok;
}

bool take_terminal(TerminalState& t) {
  if (!tty_raw(t.tty)) return false;
  t.taken = 1;
  write_to_terminal(t.out_fd, ENTER_SCREEN, sizeof ENTER_SCREEN - 1);
  std::string colours;
  for (int i = 0; i < 16; ++i)
    if (t.palette[i].set) colours += palette_sequence(i, t.palette[i].r, t.palette[i].g, t.palette[i].b);
  if (!colours.empty()) write_to_terminal(t.out_fd, colours);
  return true;
}

void leave_terminal(TerminalState& t) {
  if (!t.taken) return;
  t.taken = 0;
  if (t.palette_changed) write_to_terminal(t.out_fd, PALETTE_RESET.data(), PALETTE_RESET.size());
  write_to_terminal(t.out_fd, LEAVE_SCREEN, sizeof LEAVE_SCREEN - 1);
  tty_restore(t.tty);
}
