#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/text_line.h"

// Reads the lines of a document: every line is split at its line feed, and
// a carriage return just before the line feed goes with the line end. The
// document's encoding is decided once, when it is opened (or forced), and
// every line is transcoded to code page 437 with the way back (TextLine).
// All reading of documents goes through here.
struct LineInput {
  int fd = -1;
  bool owns_fd = false;
  bool eof = false;
  bool failed = false;  // a read error ended the input early
  Encoding encoding = Encoding::cp437;
  bool decided = false;
  bool plain = false;  // the whole input is ASCII: no line needs transcoding
  // Where the input's first NUL byte lies, once it is known: at the open
  // for a regular file, whose every byte is looked at then; for a pipe or a
  // terminal, when a read brings it. -1: none (yet).
  std::int64_t nul_at = -1;
  bool looked_at = false;      // the open looked at every byte (a regular file)
  std::int64_t buf_offset = 0;  // where buf[0] lies in the input
  // A client on the other end waits for the answer to each line before it
  // writes the next: a read hands over what has come instead of waiting
  // for a full buffer. Set after open_line_input.
  bool interactive = false;
  int pos = 0, end = 0;
  std::deque<TextLine> ahead;  // looked at (peek_lines), not yet taken
  unsigned char buf[64 * 1024];

  // Reads fill the buffer; made even as make_unique<LineInput>() it is not
  // cleared first (16 pages a start-up need not touch).
  LineInput() {}
};

// Opens a file, or standard input for "-", and decides its encoding on the
// whole file (on the first block of what is not a regular file); `forced`
// overrides the decision. Every byte of a regular file is looked at for a
// NUL (nul_at). False when it cannot be read.
bool open_line_input(LineInput& in, const char* path, std::optional<Encoding> forced = std::nullopt);
void close_line_input(LineInput& in);

// `to` reads on where `from` was, which is left closed: one open of an
// input serves its checks and its reading.
void take_over_input(LineInput& to, LineInput& from);

// The next line, whole; false at the end of the input. A read error ends
// the input too and sets `failed`.
bool read_line(LineInput& in, TextLine& line);

// Whether the next line is at hand whole, so that reading it will not wait
// for the input: a client's answers can wait until then.
bool line_waiting(const LineInput& in);

// Up to `count` lines after the last one taken, without taking them (for
// showing the lines that follow a word).
void peek_lines(LineInput& in, int count, std::vector<std::string>& out);

// The input after the last line taken, as it is, up to `size` bytes at a
// time; 0 at the end. For copying the part a run never read; lines looked
// at with peek_lines are taken with read_line first.
int read_rest(LineInput& in, char* buf, int size);
