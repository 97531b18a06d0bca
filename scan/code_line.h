#pragma once

// The reading of one line of code, shared by the reader's parts
// (scan/code.cc, scan/code_openers.cc); programs use scan/code.h.
#include <cstring>
#include <string_view>

#include "scan/code.h"

struct CodeLine {
  CodeState& s;
  const CodeSyntax& syntax;
  std::string_view b;
  std::uint32_t number;
  CodeMarks out;
  // The last character of code before the place in hand that is no blank,
  // and the last word of code: whether a '/' begins a pattern or divides.
  char last = 0;
  std::string_view last_word;

  bool at(std::size_t i, char c) const { return i < b.size() && b[i] == c; }
  bool at(std::size_t i, std::string_view text) const { return b.substr(i, text.size()) == text; }
  // A word could begin at i: the line begins there, or a blank or one of
  // `also` stands before it.
  bool word_starts(std::size_t i, const char* also = "") const {
    return i == 0 || b[i - 1] == ' ' || b[i - 1] == '\t' || std::strchr(also, b[i - 1]) != nullptr;
  }
  void prose(std::size_t from, std::size_t to) {
    out.prose.add(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to));
  }
  // Opens a string or heredoc that `close` ends, begun by `opened`.
  void open(CodeState::In in, std::string_view opened, std::string_view close, LiteralText how);
};

inline bool is_code_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
inline bool is_code_word_char(char c) { return is_code_letter(c) || (c >= '0' && c <= '9'); }

// What begins at b[i] in code and is not plain code: where the reading goes
// on, with the state it opened; i where nothing begins there.
std::size_t open_after_word(CodeLine& l, std::size_t word_from, std::size_t i);  // a prefix before a quote
std::size_t open_heredoc(CodeLine& l, std::size_t i);                             // <<WORD
std::size_t skip_pattern(CodeLine& l, std::size_t i);                             // /a+b/g
std::size_t skip_char_literal(CodeLine& l, std::size_t i);                        // 'a', '\n'
