#pragma once

#include <cstddef>
#include <string_view>

#include "scan/prose.h"

// How a string literal writes its text: which of its characters are code.
struct LiteralText {
  bool escapes = true;       // \n, \t, \x41 escape characters (in a raw string \d, \w are a pattern's)
  bool interpolates = true;  // $name, ${...}, $(...) and #{...} are code
  bool braces_code = false;  // every {...} is code (an f-string)
};

// Adds to `prose` the bytes [from, to) of `line`, the text of a string
// literal, that are prose: all but escapes (\n, \x41), conversions (%s,
// %-10.3f, %(name)s), placeholders ({0}, {name:>8}), interpolations ($x,
// ${x}, $(cmd), #{x}) and text in backquotes (`code`).
void add_string_text(std::string_view line, std::size_t from, std::size_t to, LiteralText how, ProseRuns& prose);

// The same for the text of a comment: all but documentation tags (@param,
// \brief, {@link x}) and text in backquotes.
void add_comment_text(std::string_view line, std::size_t from, std::size_t to, ProseRuns& prose);
