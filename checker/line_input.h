#pragma once

#include <deque>
#include <string>
#include <vector>

// How an input line ends: its own line end goes out with it again.
enum class LineEnd { lf, crlf, none };

// One whole input line, of any length, without its line end.
struct InputLine {
  std::string text;
  LineEnd end = LineEnd::lf;
};

// Reads input lines: every line is split at its line feed, and a carriage
// return just before the line feed goes with the line end. All reading of
// the checked file goes through here.
struct LineInput {
  int fd = -1;
  bool owns_fd = false;
  bool eof = false;
  bool failed = false;  // a read error ended the input early
  int pos = 0, end = 0;
  std::deque<InputLine> ahead;  // looked at (peek_lines), not yet taken
  unsigned char buf[64 * 1024];
};

// Opens a file, or standard input for "-". False when it cannot be read.
bool open_line_input(LineInput& in, const char* path);
void close_line_input(LineInput& in);

// The next line, whole; false at the end of the input. A read error ends
// the input too and sets `failed`.
bool read_line(LineInput& in, InputLine& line);

// Up to `count` lines after the last one taken, without taking them (for
// showing the lines that follow a word).
void peek_lines(LineInput& in, int count, std::vector<std::string>& out);

// The input after the last line taken, as it is, up to `size` bytes at a
// time; 0 at the end. For copying the part a run never read; lines looked
// at with peek_lines are taken with read_line first.
int read_rest(LineInput& in, char* buf, int size);
