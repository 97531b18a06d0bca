/*
 * Checks on a pseudo-terminal that tty_save, tty_raw and tty_restore, called in that order, make a
 * terminal raw and bring its mode back field by field.
 */
#include "platform/tty_mode.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pty.h"

namespace {

TEST(TtyMode, RawAndBack) {
  Pty pty;
  termios start = {};
  ASSERT_EQ(tcgetattr(pty.slave, &start), 0);
  TtyMode mode;
  ASSERT_TRUE(tty_save(mode, pty.slave));
  ASSERT_TRUE(tty_raw(mode));
  termios raw = {};
  ASSERT_EQ(tcgetattr(pty.slave, &raw), 0);
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  // A read waits until at least one byte is there.
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  tty_restore(mode);
  termios back = {};
  ASSERT_EQ(tcgetattr(pty.slave, &back), 0);
  EXPECT_EQ(back.c_lflag, start.c_lflag);
  EXPECT_EQ(back.c_iflag, start.c_iflag);
  EXPECT_EQ(back.c_oflag, start.c_oflag);
  EXPECT_EQ(back.c_cflag, start.c_cflag);
  EXPECT_EQ(std::memcmp(back.c_cc, start.c_cc, sizeof start.c_cc), 0);
}

TEST(TtyMode, NotATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TtyMode mode;
  // The failed save leaves no mode to work from, so tty_raw must refuse too.
  EXPECT_FALSE(tty_save(mode, fds[0]));
  EXPECT_FALSE(tty_raw(mode));
  tty_restore(mode);  // nothing saved, nothing done
  close(fds[0]), close(fds[1]);
}

}  // namespace
