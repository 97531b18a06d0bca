#pragma once

// troff's escapes, shared by the parts of the manual page reader
// (scan/man.cc, scan/man_line.cc); programs use scan/man.h.
#include <cstddef>
#include <string_view>

// What an escape prints, as far as words go.
enum class EscapeKind : unsigned char {
  nothing,   // a font, a size, a zero-width break, a line's continuation: the word goes on
  hyphen,    // \- and \(hy: a hyphen, which joins a word as one does
  apostrophe,  // \(aq and \(cq
  letter,    // an accented letter, \(:o: Escape::letter, in code page 437
  other,     // a character that is no letter (a dash, a quote, a blank) or a string's text
  comment,   // \" and \#: the rest of the line is none of the text
};

struct Escape {
  std::size_t end;  // just past it
  EscapeKind kind;
  bool unclosed = false;
  char letter = 0;  // a bracket or delimiter it opened is not closed on its line
};

// The escape that begins at t[i], a backslash.
Escape read_escape(std::string_view t, std::size_t i);
