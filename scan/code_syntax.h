#pragma once

#include <cstdint>

#include "scan/format.h"

// What the reader of a language's code knows of it: where its comments and
// string literals begin and end. Nothing else of the code is read.
enum CodeTrait : std::uint32_t {
  SLASH_COMMENTS = 1u << 0,      // "//" to the end of the line and "/*" to "*/"
  SLASH_AFTER_BLANK = 1u << 1,   // "//" only where a word could begin: url(//host) is none (CSS)
  HASH_COMMENTS = 1u << 2,       // '#' to the end of the line
  HASH_AT_WORD_START = 1u << 3,  // only where a word could begin: a#b, $#, ${#x} hold none (shell, YAML)
  CHAR_LITERALS = 1u << 4,       // '' quotes one character ('a', '\n'); a lone ' is code (a Rust lifetime)
  SINGLE_QUOTES = 1u << 5,       // '' quotes a string
  QUOTE_AT_WORD_START = 1u << 6,  // only where a word could begin: a ' inside one is an apostrophe
  STRINGS_RUN_ON = 1u << 7,      // every string may run past the end of its line
  TRIPLE_QUOTES = 1u << 8,       // """ and ''' quote strings of many lines
  BACKTICK_STRINGS = 1u << 9,    // `` quotes a string of many lines (Go, JavaScript, Kotlin)
  TEMPLATES = 1u << 10,          // ${...} in a backtick string is code (JavaScript)
  REGEX_LITERALS = 1u << 11,     // /.../ where a value begins (JavaScript)
  RAW_PREFIXES = 1u << 12,       // R"x(...)x", r#"..."#, @"..." (C++, Rust, C#)
  STRING_PREFIXES = 1u << 13,    // r, b, f, u before a quote (Python); f makes {...} code
  HEREDOCS = 1u << 14,           // <<WORD: the lines up to WORD are a string
  BLANK_HEREDOCS = 1u << 15,     // "<< WORD" too (shell)
  POD = 1u << 16,                // "=word" at a line's start opens documentation up to "=cut" (Perl)
  BEGIN_END = 1u << 17,          // "=begin" to "=end" is a comment (Ruby)
  PREPROCESSOR = 1u << 18,       // #include and #import lines are code (C)
  BACKTICK_CODE = 1u << 19,      // `` holds a command, code (shell)
  DATA_END = 1u << 20,           // __END__ and __DATA__ end the code (Perl, Ruby)
  NO_ESCAPES_IN_SINGLE = 1u << 21,  // '' strings have no escapes (shell, Perl)
};

struct CodeSyntax {
  std::uint32_t traits;
  bool has(std::uint32_t t) const { return (traits & t) != 0; }
};

// The syntax of a format of code (is_code); none for the others.
const CodeSyntax& syntax_of(Format f);
