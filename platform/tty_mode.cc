/*
 * Wraps the calls that read and set the line discipline so that both retry when a signal
 * interrupts them; until tty_save has succeeded, tty_raw fails and tty_restore does nothing.
 */
#include "platform/tty_mode.h"

#include <cerrno>

namespace {

bool set_mode(int fd, const termios& t) {
  int r;
  while ((r = tcsetattr(fd, TCSANOW, &t)) == -1 && errno == EINTR) {
  }
  return r == 0;
}

}  // namespace

bool tty_save(TtyMode& mode, int fd) {
  int r;
  while ((r = tcgetattr(fd, &mode.saved)) == -1 && errno == EINTR) {
  }
  mode.fd = fd;
  mode.have_saved = r == 0;
  return mode.have_saved;
}

bool tty_raw(const TtyMode& mode) {
  if (!mode.have_saved) return false;
  // Starting from the saved settings rather than the current ones makes a repeated call give the
  // same result.
  termios t = mode.saved;
  // Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q are keys of the programs, not signals
  // or flow control.
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return set_mode(mode.fd, t);
}

void tty_restore(const TtyMode& mode) {
  if (!mode.have_saved) return;
  // A signal handler may run this just before the interrupted code looks at errno.
  int saved_errno = errno;
  set_mode(mode.fd, mode.saved);
  errno = saved_errno;
}
