#pragma once

#include <cstdint>
#include <vector>

#include "base/text_line.h"
#include "scan/document_names.h"
#include "scan/prose.h"

// What the reading of a manual page carries from line to line: the block
// of lines that is no prose (a macro definition, an example, a table's
// layout), the section it is in, and the names the page itself uses.
struct ManState {
  enum class In : std::uint8_t { text, definition, example, table_layout, equation };
  enum class Section : std::uint8_t { other, name, synopsis };
  In in = In::text;
  Section section = Section::other;
  char end[8] = "";              // the request that ends a definition (".." unless named)
  char opened[8] = "";           // the request that began the block, for a notice
  std::uint32_t opened_line = 0;  // where the block still open began
  bool mdoc = false;             // the page is written in mdoc's macros
  std::uint32_t lines = 0, requests = 0;
  bool doubted = false;          // the notice that this is no page was given
  int escape_notices = 0;
  // The page's own name, the names of its synopsis and of the pages it
  // refers to: no misspellings where its prose names them.
  DocumentNames names;
};

void start_man(ManState& s);

// Makes the line (line `line.number` of a page, decoded) read as troff
// renders it: requests, escapes, comments, options and the page's names
// are blanks in its view; escapes that print nothing are gone from it, so
// that the words they break are whole again, and `\-` is a hyphen. The
// line's bytes stay as they were (`at` says where each character lies).
// Notices say where the page stops reading like one.
void mark_man(ManState& s, TextLine& line, std::vector<FormatNotice>& notices);

// At the end of the page: the notice for a block still open, or false.
bool man_left_open(const ManState& s, FormatNotice& notice);
