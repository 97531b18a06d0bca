#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scan/scanner.h"

// How a piece of an input line ends. A line longer than the line buffer
// comes in pieces of MAX_LINE characters; all but its last say `continues`.
enum class LineEnd { lf, crlf, none, continues };

// Reads input lines: every line is split at its line feed, and a carriage
// return just before the line feed goes with the line end. All reading of
// the checked file goes through here.
struct LineInput {
  int fd = -1;
  bool owns_fd = false;
  bool eof = false;
  int pos = 0, end = 0;
  unsigned char buf[64 * 1024];
};

// Opens a file, or standard input for "-". False when it cannot be read.
bool open_line_input(LineInput& in, const char* path);
void close_line_input(LineInput& in);

// The next piece into `text` (MAX_LINE + 1 bytes, NUL-terminated) with its
// length; false at the end of the input. A read error ends the input too and
// sets `error`.
bool next_piece(LineInput& in, char* text, int& len, LineEnd& end, bool* error = nullptr);

// Up to `count` pieces after the last one taken, without taking them (for
// showing the lines that follow a word).
void peek_pieces(LineInput& in, int count, std::vector<std::string>& out);

// The input after the last piece taken, as it is, up to `size` bytes at a
// time; 0 at the end. For copying the part a run never read.
int read_rest(LineInput& in, char* buf, int size, bool* error = nullptr);
