#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

// A pseudo-terminal for the tests: the program's side (`slave`) and the
// emulator's side (`master`), where a test types and reads what was drawn.
struct Pty {
  int master = -1, slave = -1;

  explicit Pty(int cols = 80, int rows = 25) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    resize(cols, rows);
  }
  ~Pty() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  void resize(int cols, int rows) {
    winsize ws = {};
    ws.ws_col = static_cast<unsigned short>(cols), ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master, TIOCSWINSZ, &ws);
  }

  void type(std::string_view bytes) const {
    if (write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  }

  // Reads what the program's side wrote until it ends with `end`; gives up
  // after 5 s without a byte.
  std::string read_until(std::string_view end) const {
    std::string out;
    while (!out.ends_with(end)) {
      pollfd p = {master, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) return out + "<<timed out>>";
      char buf[4096];
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return out + "<<read failed>>";
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }

  // Everything the program's side wrote so far: a marker is written after
  // it and read back, so nothing is missed and no time is guessed.
  std::string drawn() const {
    constexpr std::string_view marker = "<<end of output>>";
    if (write(slave, marker.data(), marker.size()) != static_cast<ssize_t>(marker.size())) std::abort();
    std::string out = read_until(marker);
    if (out.ends_with(marker)) out.resize(out.size() - marker.size());
    return out;
  }
};
