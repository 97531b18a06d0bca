#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scan/code_literals.h"
#include "scan/code_syntax.h"
#include "scan/document_names.h"
#include "scan/prose.h"

constexpr int CODE_DELIMITER_MAX = 40;  // characters of a heredoc's word or a raw string's delimiter kept

// What the reading of code carries from line to line: whether a comment, a
// string or a heredoc is open, and what ends it.
struct CodeState {
  enum class In : std::uint8_t { code, comment, string, heredoc, pod, data };
  In in = In::code;
  char close[CODE_DELIMITER_MAX + 1] = "";   // what ends the string or the heredoc
  char opened[CODE_DELIMITER_MAX + 3] = "";  // what began it, for a notice: "/*", "\"\"\"", "<<EOF"
  LiteralText how;                 // of the string or heredoc
  bool doubled_quote = false;      // C#'s @"...": "" is a quote
  bool one_line = false;           // the string cannot run past its line
  bool indented_end = false;       // the heredoc's word may stand indented (<<-, <<~)
  bool template_string = false;    // ${...} in it is code, braces counted
  std::uint32_t opened_line = 0;   // where what is open began
  bool data = false;               // past __END__: no more code, only documentation
  // A heredoc named on the line in hand, read from the next line on.
  char heredoc[CODE_DELIMITER_MAX + 1] = "";
  LiteralText heredoc_how;
  bool heredoc_indented = false;
};

// What the reading of a line gives: its prose, the names its code uses,
// and notices of what it found open.
struct CodeMarks {
  ProseRuns& prose;
  DocumentNames& names;
  std::vector<FormatNotice>& notices;
};

void start_code(CodeState& s);

// Reads one line of code, line `number` of its document, as `syntax` says:
// the bytes of its comments and strings that are prose go to out.prose (as
// offsets in `line`), the words of the rest of it to out.names. A string
// that its language ends with its line but the line does not close is
// said in out.notices.
void mark_code(CodeState& s, const CodeSyntax& syntax, std::string_view line, std::uint32_t number, CodeMarks out);

// At the end of the document: the notice for a comment, string, heredoc or
// documentation still open, or false.
bool code_left_open(const CodeState& s, FormatNotice& notice);
