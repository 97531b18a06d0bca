#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scan/prose.h"

// The prose of a whole Markdown document, as CommonMark with GitHub's
// tables, task lists, strikethrough and autolinks reads it: the runs of
// each line that are prose, in `runs`, and what was left open in
// `notices`. Paragraphs, headings, list items, quotes, table cells,
// emphasis, link and image text and link titles are prose; code,
// destinations, reference definitions, front matter, comments and the tags
// of raw HTML are not, and the text between raw HTML tags is read by the
// HTML rules. `first_line` is the number of the first line, for the
// notices.
void mark_markdown(const WholeText& text, DocumentRuns& runs, std::vector<FormatNotice>& notices,
                   std::uint32_t first_line = 1);
