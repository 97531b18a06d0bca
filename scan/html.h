#pragma once

#include <cstdint>
#include <string_view>

#include "scan/prose.h"

constexpr int HTML_NAME_MAX = 15;  // characters of a tag or attribute name kept to compare

// What the HTML and XML rules carry from line to line: where in the markup
// the text is, and which elements around it hold code rather than prose.
struct HtmlState {
  enum class In : std::uint8_t { text, tag, comment, cdata, instruction, declaration, raw_text };
  enum class TagPart : std::uint8_t { name, between, attribute, after_attribute, before_value, value };
  In in = In::text;
  bool xml = false;
  TagPart part = TagPart::name;
  bool closing = false;            // the tag is an end tag
  bool self_closing = false;       // a '/' just before its '>'
  char quote = 0;                  // of the value being read; 0 for an unquoted one
  bool prose_value = false;        // the value being read is prose (alt, title, ...)
  char tag[HTML_NAME_MAX + 1] = "";
  char attribute[HTML_NAME_MAX + 1] = "";
  int tag_len = 0, attribute_len = 0;
  // <meta name="description" content="...">: its content is prose.
  bool description = false;
  std::int64_t content_from = -1, content_to = -1;  // a content value seen before its name, on this run
  char raw_end[HTML_NAME_MAX + 1] = "";  // the element whose end closes raw text (script, style)
  int code_depth = 0;                    // open elements whose text is code (code, pre, kbd, ...)
  std::uint32_t opened_line = 0;         // where the markup still open began
};

void start_html(HtmlState& s, bool xml);

// Adds to `prose` the runs of `bytes` that are prose, as offsets from `base`
// (the place of bytes[0] in the caller's text); `line` is the number of the
// line they begin, for a notice about markup left open.
void mark_html(HtmlState& s, std::string_view bytes, std::uint32_t base, std::uint32_t line, ProseRuns& prose);

// At the end of the document: what is still open ("<!--", "<![CDATA[",
// "<?", "<!", "<name", "<script>"), written into `out`, or false.
bool html_left_open(const HtmlState& s, char (&out)[HTML_NAME_MAX + 16]);
