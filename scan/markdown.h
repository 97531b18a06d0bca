#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scan/prose.h"

// A notice about a document: the line it is about and what was noticed.
struct FormatNotice {
  std::uint32_t line;
  std::string text;
};

// A Markdown document whole: its lines' bytes, each followed by a line
// feed, and where each line begins.
struct MarkdownText {
  std::string bytes;
  std::vector<std::uint32_t> starts;
  void add_line(std::string_view line) {
    starts.push_back(static_cast<std::uint32_t>(bytes.size()));
    bytes += line;
    bytes += '\n';
  }
};

// The prose of a whole Markdown document, as CommonMark with GitHub's
// tables, task lists, strikethrough and autolinks reads it: the runs of
// each line that are prose, in `runs`, and what was left open in
// `notices`. Paragraphs, headings, list items, quotes, table cells,
// emphasis, link and image text and link titles are prose; code,
// destinations, reference definitions, front matter, comments and the tags
// of raw HTML are not, and the text between raw HTML tags is read by the
// HTML rules. `first_line` is the number of the first line, for the
// notices.
void mark_markdown(const MarkdownText& text, DocumentRuns& runs, std::vector<FormatNotice>& notices,
                   std::uint32_t first_line = 1);
