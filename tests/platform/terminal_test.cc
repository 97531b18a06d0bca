#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>

#include <cstring>
#include <thread>

#include "platform/keys.h"
#include "platform/term_output.h"
#include "platform/terminal_session.h"
#include "pty.h"
#include "test_support.h"

namespace {

// Alternate screen, then mouse presses, drags and the SGR report format; bracketed paste is
// switched off.
constexpr std::string_view ENTER =
    "\x1b[?1049h\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004l";
// The mouse modes go off in reverse order, then colours and cursor return to normal; the alternate
// screen is left last, so the resets come before the user's own screen is back.
constexpr std::string_view LEAVE =
    "\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";

// Makes control bytes visible, so that a failed comparison prints text and does not act on the
// terminal the tests run in.
std::string shown(std::string_view bytes) {
  std::string out;
  // As plain char, bytes from 0x80 up could be negative and would print as negative numbers.
  for (unsigned char c : bytes) {
    if (c == 0x1b) out += "\\e";
    else if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
    else out += "\\x" + std::to_string(c);
  }
  return out;
}

// A macro, so that a failure is reported at the line of the test and more text can be added with
// <<.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(shown(actual), shown(expected))

std::string str(std::string_view a, std::string_view b = {}) {
  std::string s(a);
  s += b;
  return s;
}

// Cells are byte pairs, character first and attribute second. Attribute 0x17 is colour 7 on colour
// 1, which TerminalColours relies on when it redefines colour 1.
ScreenGrid some_screen() {
  ScreenGrid g;
  for (int i = 0; i < SCREEN_ROWS * SCREEN_COLS; ++i) g.cells[2 * i] = ' ', g.cells[2 * i + 1] = 0x17;
  g.cells[0] = 0xDA;
  g.cursor_kind = CURSOR_HIDDEN;
  return g;
}

// Starts from -1, which no test expects, so a backend that leaves the position unset fails the
// comparison.
std::pair<int, int> pointer(Backend& b) {
  int col = -1, row = -1;
  b.pointer(b.state, col, row);
  return {col, row};
}

// Compares the flags field by field and leaves out c_cflag and the line speeds.
bool same_mode(const termios& a, const termios& b) {
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

termios mode_of(int fd) {
  termios t = {};
  tcgetattr(fd, &t);
  return t;
}

// A pipe end is an open descriptor but no terminal, so each half fails for that reason alone, with
// the pty on the other side.
TEST(Terminal, RefusesWhatIsNotATerminal) {
  Pty pty;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string error;
  Backend b = terminal_backend_on(fds[0], pty.slave);
  EXPECT_FALSE(b.open(b.state, error));
  EXPECT_EQ(error, "standard input is not a terminal");
  b = terminal_backend_on(pty.slave, fds[1]);
  EXPECT_FALSE(b.open(b.state, error));
  EXPECT_EQ(error, "standard output is not a terminal");
  close(fds[0]), close(fds[1]);
}

// The cases are too small both ways, one row short (24 of 25) and one column short (79 of 80) with
// rows to spare. A refusal must leave no bytes written and the mode as it was.
TEST(Terminal, RefusesASmallWindowBeforeDrawing) {
  const std::tuple<int, int, const char*, const char*> cases[] = {
      {70, 20, "kavlin", "the terminal is 70 x 20; kavlin needs at least 80 x 25"},
      {80, 24, "kavlin", "the terminal is 80 x 24; kavlin needs at least 80 x 25"},
      {79, 40, "vocabox", "the terminal is 79 x 40; vocabox needs at least 80 x 25"},
  };
  for (auto [cols, rows, program, message] : cases) {
    Pty pty(cols, rows);
    termios before = mode_of(pty.slave);
    Backend b = terminal_backend_on(pty.slave, pty.slave, program);
    std::string error;
    EXPECT_FALSE(b.open(b.state, error));
    EXPECT_EQ(error, message);
    EXPECT_BYTES(pty.drawn(), "");
    EXPECT_TRUE(same_mode(mode_of(pty.slave), before));
  }
}

// The order of members matters: the colour variables are cleared before the backend is opened, so
// the tester's own environment has no say, and `before` is read while the terminal is still in its
// first mode.
struct TerminalTest : testing::Test {
  ScopedEnv no_color{"NO_COLOR", nullptr}, colorterm{"COLORTERM", nullptr};
  Pty pty;
  Backend b = terminal_backend_on(pty.slave, pty.slave);
  termios before = mode_of(pty.slave);
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(b.open(b.state, error)) << error;
    ASSERT_BYTES_ENTER();
  }
  // Also reads the opening bytes away, so that a test sees only what its own calls write.
  void ASSERT_BYTES_ENTER() { EXPECT_BYTES(pty.drawn(), ENTER); }
  // Runs after tests that have closed the backend themselves, too, so a second close must do
  // nothing; CloseUndoesOpen checks that it writes nothing.
  void TearDown() override { b.close(b.state); }
};

TEST_F(TerminalTest, CloseUndoesOpen) {
  termios raw = mode_of(pty.slave);
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
  b.close(b.state);
  EXPECT_BYTES(pty.drawn(), LEAVE);
  EXPECT_TRUE(same_mode(mode_of(pty.slave), before));
  b.close(b.state);
  EXPECT_BYTES(pty.drawn(), "");
}

// The backend has to remember the last grid: the first frame is drawn against none, the same grid
// again sends nothing, and one altered cell sends just the difference.
TEST_F(TerminalTest, PresentSendsOnlyChanges) {
  ScreenGrid g = some_screen();
  b.present(b.state, g);
  EXPECT_BYTES(pty.drawn(), render_frame(nullptr, g));
  b.present(b.state, g);
  EXPECT_BYTES(pty.drawn(), "");
  ScreenGrid next = g;
  cell_char(next, 3, 4) = 'x';
  b.present(b.state, next);
  EXPECT_BYTES(pty.drawn(), render_frame(&g, next));
}

TEST_F(TerminalTest, Keys) {
  // A lone ESC also begins the longer sequences, so it counts as a key only when nothing follows
  // it. The paste marker before x is passed over, and the two UTF-8 bytes of the accented e become
  // its code page 437 value 0x82.
  const std::pair<std::string_view, std::uint16_t> cases[] = {
      {"\x1b[1;5A", key::CTRL_UP}, {"a", key::typed('a')}, {"\r", key::ENTER}, {"\x1b", key::ESC},
      {"\x1b[200~x", key::typed('x')}, {"\x1bx", key::alt('x')}, {"\xc3\xa9", 0x0082},
  };
  for (auto [bytes, key] : cases) {
    pty.type(bytes);
    EXPECT_EQ(b.next_key(b.state, 5000), key) << shown(bytes);
  }
  // The 5 in the sequence is 1 plus 4 for Ctrl; modifiers() reports it from the input just read.
  pty.type("\x1b[1;5A");
  EXPECT_EQ(b.next_key(b.state, 5000), key::CTRL_UP);
  EXPECT_EQ(b.modifiers(b.state), MOD_CTRL);
  EXPECT_EQ(b.next_key(b.state, 0), 0);  // nothing typed
}

// A lone Esc is told from Alt and a letter by how soon the letter follows:
// within the wait (ESCDELAY, else 25 ms) it is Alt-letter, after it Esc and
// then the letter. The pauses are far from the waits, so a busy machine
// cannot turn one into the other.
TEST(TerminalEscape, ALoneEscWaitsForWhatFollows) {
  const struct {
    const char* escdelay;
    int pause_ms;
    std::vector<std::uint16_t> keys;
  } cases[] = {
      {nullptr, 400, {key::ESC, key::typed('r')}},
      {"2000", 200, {key::alt('r')}},
      {"0", 0, {key::alt('r')}},  // typed at once, read at once: no wait decides it
  };
  for (const auto& c : cases) {
    ScopedEnv delay{"ESCDELAY", c.escdelay};
    Pty pty;
    Backend b = terminal_backend_on(pty.slave, pty.slave);
    std::string error;
    ASSERT_TRUE(b.open(b.state, error)) << error;
    if (c.pause_ms) {
      pty.type("\x1b");
      std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(c.pause_ms));
        pty.type("r");
      });
      for (std::uint16_t k : c.keys) EXPECT_EQ(b.next_key(b.state, 5000), k) << (c.escdelay ? c.escdelay : "default");
      later.join();
    } else {
      pty.type("\x1br");
      for (std::uint16_t k : c.keys) EXPECT_EQ(b.next_key(b.state, 5000), k);
    }
    b.close(b.state);
  }
  const std::pair<const char*, int> values[] = {
      {nullptr, 25}, {"", 25}, {"0", 0}, {"100", 100}, {"10000", 10000}, {"10001", 25}, {"-5", 25}, {"5ms", 25},
  };
  for (auto [v, ms] : values) EXPECT_EQ(escape_delay_ms(v), ms) << (v ? v : "unset");
}

// SGR reports carry button, column and row counted from 1, with M for a press and m for a release:
// 5;3 becomes cell (4, 2). next_key returns 0 for a mouse report, and a press or release can be
// taken once.
TEST_F(TerminalTest, Mouse) {
  pty.type("\x1b[<0;5;3M");
  EXPECT_EQ(b.next_key(b.state, 5000), 0);
  EXPECT_TRUE(b.take_press(b.state, MOUSE_LEFT));
  EXPECT_FALSE(b.take_press(b.state, MOUSE_LEFT));
  EXPECT_FALSE(b.take_press(b.state, MOUSE_RIGHT));
  EXPECT_EQ(b.buttons_held(b.state), 1);
  EXPECT_EQ(pointer(b), std::pair(4, 2));
  // Adding 32 marks motion with the button down. Two reports arrive together but each next_key
  // call handles one, so the button is still held after the first and up after the second.
  pty.type("\x1b[<32;9;3M\x1b[<0;10;4m");
  EXPECT_EQ(b.next_key(b.state, 5000), 0);
  EXPECT_EQ(pointer(b), std::pair(8, 2));
  EXPECT_EQ(b.buttons_held(b.state), 1);
  EXPECT_EQ(b.next_key(b.state, 5000), 0);
  EXPECT_EQ(b.buttons_held(b.state), 0);
  EXPECT_TRUE(b.take_release(b.state, MOUSE_LEFT));
  EXPECT_FALSE(b.take_release(b.state, MOUSE_LEFT));
  EXPECT_EQ(pointer(b), std::pair(9, 3));
  // 18 is 2 for the right button plus 16 for Ctrl.
  pty.type("\x1b[<18;1;1M");
  EXPECT_EQ(b.next_key(b.state, 5000), 0);
  EXPECT_TRUE(b.take_press(b.state, MOUSE_RIGHT));
  EXPECT_EQ(b.modifiers(b.state), MOD_CTRL);
  b.move_pointer(b.state, 40, 12);
  EXPECT_EQ(pointer(b), std::pair(40, 12));
}

TEST_F(TerminalTest, ResizeAndContinueRedrawWhole) {
  ScreenGrid g = some_screen();
  b.present(b.state, g);
  pty.drawn();
  for (int sig : {SIGWINCH, SIGCONT}) {
    // The handler has run by the time raise returns, so even a next_key that does not wait finds
    // the signal and redraws against no earlier frame.
    raise(sig);
    EXPECT_EQ(b.next_key(b.state, 0), 0);
    EXPECT_BYTES(pty.drawn(), render_frame(nullptr, g)) << sig;
  }
}

// A window made too small shows a notice, takes no keys and no clicks, and
// shows the whole grid again as soon as it is large enough.
TEST_F(TerminalTest, ResizeBelowTheGridAndBack) {
  ScreenGrid g = some_screen();
  b.present(b.state, g);
  pty.drawn();
  pty.resize(70, 20);
  raise(SIGWINCH);
  EXPECT_EQ(b.next_key(b.state, 0), 0);
  EXPECT_BYTES(pty.drawn(), small_window_notice(70, 20));
  b.present(b.state, g);  // drawing goes on, unseen
  EXPECT_BYTES(pty.drawn(), "");
  // Both are dropped, not kept for later: once the window is large again, the next key is the b
  // typed then.
  pty.type("a\x1b[<0;5;3M");
  EXPECT_EQ(b.next_key(b.state, 100), 0);
  EXPECT_FALSE(b.take_press(b.state, MOUSE_LEFT));
  pty.resize(80, 25);
  raise(SIGWINCH);
  EXPECT_EQ(b.next_key(b.state, 0), 0);
  EXPECT_BYTES(pty.drawn(), render_frame(nullptr, g));
  pty.type("b");
  EXPECT_EQ(b.next_key(b.state, 5000), key::typed('b'));
}

// In a larger window the grid is in the middle, and the mouse is read in
// its cells; a press beside it is no click.
TEST_F(TerminalTest, LargerWindowCentresTheGrid) {
  pty.resize(101, 30);
  raise(SIGWINCH);
  ScreenGrid g = some_screen();
  b.present(b.state, g);
  TermView centred;
  // Half the spare room, rounded down: (30 - 25) / 2 = 2 rows and (101 - 80) / 2 = 10 columns.
  centred.top = 2, centred.left = 10;
  EXPECT_BYTES(pty.drawn(), render_frame(nullptr, g, centred));
  // Column 15, row 5 is (14, 4) from zero; less the margins of 10 and 2 it is cell (4, 2).
  pty.type("\x1b[<0;15;5M\x1b[<0;15;5m");
  EXPECT_EQ(b.next_key(b.state, 5000), 0);
  EXPECT_TRUE(b.take_press(b.state, MOUSE_LEFT));
  EXPECT_EQ(pointer(b), std::pair(4, 2));
  EXPECT_EQ(b.next_key(b.state, 5000), 0);
  // Column 5 is 4 from zero and 4 - 10 is -6, so the pointer is held at column 0 while the press
  // is dropped.
  pty.type("\x1b[<0;5;5M\x1b[<0;5;5m");  // left of the grid
  EXPECT_EQ(b.next_key(b.state, 5000), 0);
  EXPECT_FALSE(b.take_press(b.state, MOUSE_LEFT));
  EXPECT_EQ(pointer(b), std::pair(0, 2));
}

// Colour 1 of the grid is blue, which terminals number 4, hence 4;4 in the sequence. Closing
// resets the palette before leaving, and opening again sends the colours once more; after
// reset_palette there is nothing left to undo, so the last close sends no reset.
TEST_F(TerminalTest, Palette) {
  b.set_palette(b.state, 1, 0, 0, 255);
  EXPECT_BYTES(pty.drawn(), "\x1b]4;4;rgb:00/00/ff\x1b\\");
  b.close(b.state);
  EXPECT_BYTES(pty.drawn(), str("\x1b]104\x1b\\", LEAVE));
  std::string error;
  ASSERT_TRUE(b.open(b.state, error));
  EXPECT_BYTES(pty.drawn(), str(ENTER, "\x1b]4;4;rgb:00/00/ff\x1b\\"));  // the colours set stay set
  b.reset_palette(b.state);
  EXPECT_BYTES(pty.drawn(), "\x1b]104\x1b\\");
  b.close(b.state);
  EXPECT_BYTES(pty.drawn(), LEAVE);
}

// How colours are sent is read from the environment when the terminal is
// taken: NO_COLOR (set and not empty) over COLORTERM. Direct colours leave
// the terminal's palette alone and send what it was to be set to.
TEST(TerminalColours, FromTheEnvironment) {
  // `sgr` is the style expected for attribute 0x17 once colour 1 is set to 0, 0, 255;
  // `palette_sent` tells whether the palette sequence, and its reset on close, must appear.
  struct Case {
    const char *no_color, *colorterm, *sgr;
    bool palette_sent;
  };
  const Case cases[] = {
      {nullptr, nullptr, "\x1b[0;37;44m", true},
      {nullptr, "truecolor", "\x1b[0;38;2;170;170;170;48;2;0;0;255m", false},
      {nullptr, "24bit", "\x1b[0;38;2;170;170;170;48;2;0;0;255m", false},
      {nullptr, "256color", "\x1b[0;37;44m", true},
      {"1", "truecolor", "\x1b[0;7m", false},
      {"", "truecolor", "\x1b[0;38;2;170;170;170;48;2;0;0;255m", false},
  };
  for (const Case& c : cases) {
    std::string name = std::string(c.no_color ? c.no_color : "-") + " " + (c.colorterm ? c.colorterm : "-");
    // Set before open, which reads them, and put back at the end of each round.
    ScopedEnv no_color("NO_COLOR", c.no_color), colorterm("COLORTERM", c.colorterm);
    Pty pty;
    Backend b = terminal_backend_on(pty.slave, pty.slave);
    std::string error;
    ASSERT_TRUE(b.open(b.state, error)) << error;
    pty.drawn();
    b.set_palette(b.state, 1, 0, 0, 255);
    b.present(b.state, some_screen());
    std::string drawn = pty.drawn();
    EXPECT_EQ(drawn.find("\x1b]4;") != std::string::npos, c.palette_sent) << name;
    EXPECT_NE(drawn.find(c.sgr), std::string::npos) << name << ": " << shown(drawn.substr(0, 60));
    b.close(b.state);
    EXPECT_EQ(pty.drawn().starts_with("\x1b]104"), c.palette_sent) << name;
  }
}

// Runs `body` in a child process that has the terminal open on the pty
// and one frame drawn; returns its wait status.
template <typename F>
int in_child(Pty& pty, F body) {
  pid_t pid = fork();
  if (pid == 0) {
    alarm(10);  // a child that hangs ends
    // The faults are intended, so they should leave no core files, and the next lines keep their
    // messages out of the test output.
    rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    Backend b = terminal_backend_on(pty.slave, pty.slave);
    std::string error;
    if (!b.open(b.state, error)) _exit(99);
    b.present(b.state, some_screen());
    body(b);
    // Reached only if the body failed to end the process; the caller treats status 0 as a failure.
    // _exit also keeps the child from flushing output buffers copied from the parent.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// Writing to a page without access faults reliably, while a write through a null pointer is
// undefined and may be optimized away; volatile keeps the store.
void fault(Backend&) {
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}

TEST(TerminalSignals, EndingAndFaultsGiveTheTerminalBack) {
  const std::tuple<int, void (*)(Backend&)> cases[] = {
      {SIGTERM, [](Backend&) { raise(SIGTERM); }}, {SIGHUP, [](Backend&) { raise(SIGHUP); }},
      {SIGINT, [](Backend&) { raise(SIGINT); }},   {SIGQUIT, [](Backend&) { raise(SIGQUIT); }},
      {SIGABRT, [](Backend&) { std::abort(); }},   {SIGSEGV, fault},
  };
  for (auto [sig, body] : cases) {
    Pty pty;
    termios before = mode_of(pty.slave);
    int status = in_child(pty, body);
    // The child never calls close, so LEAVE can only come from the handling of the signal, which
    // must then still end the process by that same signal.
    EXPECT_BYTES(pty.drawn(), str(str(ENTER, render_frame(nullptr, some_screen())), LEAVE)) << strsignal(sig);
    EXPECT_TRUE(same_mode(mode_of(pty.slave), before)) << strsignal(sig);
    // A sanitizer may report the fault and exit instead.
    if (sig != SIGSEGV) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << strsignal(sig);
    }
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strsignal(sig);
  }
}

// Stopped by SIGTSTP, or by the suspend key (raw mode reads Ctrl-Z as a
// key), the program gives the terminal back; continued, it takes it again
// and draws the whole screen.
TEST(TerminalSignals, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  for (bool by_key : {false, true}) {
    Pty pty;
    termios before = mode_of(pty.slave);
    std::string frame = render_frame(nullptr, some_screen());
    pid_t pid = fork();
    if (pid == 0) {
      // A group of its own whose parent is in this session: the kernel
      // discards stop signals sent to an orphaned group, which the test's
      // own group is when it runs as a background job.
      setpgid(0, 0);
      alarm(10);
      Backend b = terminal_backend_on(pty.slave, pty.slave);
      std::string error;
      if (!b.open(b.state, error)) _exit(99);
      b.present(b.state, some_screen());
      // The stop and the continuation both happen inside this call, which goes on waiting for q
      // afterwards.
      while (b.next_key(b.state, -1) != key::typed('q')) {
      }
      b.close(b.state);
      _exit(0);
    }
    // Waiting for the whole frame makes sure the child has opened the terminal before it is
    // stopped.
    EXPECT_BYTES(pty.read_until(frame), str(ENTER, frame));
    if (by_key) pty.type("\x1a");
    else kill(pid, SIGTSTP);
    int status = 0;
    // Without WUNTRACED this would wait for the child to end and not return when it stops.
    waitpid(pid, &status, WUNTRACED);
    EXPECT_TRUE(WIFSTOPPED(status)) << by_key;
    EXPECT_BYTES(pty.drawn(), LEAVE);
    EXPECT_TRUE(same_mode(mode_of(pty.slave), before)) << by_key;
    kill(pid, SIGCONT);
    EXPECT_BYTES(pty.read_until(frame), str(ENTER, frame));
    EXPECT_EQ(mode_of(pty.slave).c_lflag & ICANON, 0u);
    pty.type("q");
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << by_key;
    EXPECT_BYTES(pty.drawn(), LEAVE);
    EXPECT_TRUE(same_mode(mode_of(pty.slave), before)) << by_key;
  }
}

}  // namespace
