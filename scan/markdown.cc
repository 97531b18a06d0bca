#include "scan/markdown.h"

#include <md4c.h>

#include <algorithm>

#include "scan/html.h"

namespace {

// The document as the parser reads it, and where each line begins in it.
struct Document {
  std::string bytes;
  std::vector<std::uint32_t> starts;
  std::uint32_t first_line = 1;

  std::size_t line_of(std::uint32_t offset) const {
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
  }
};

// What the walk through the parser's events gathers.
struct Walk {
  const Document& doc;
  std::vector<ProseRuns::Run> prose;  // offsets in doc.bytes, in the order found
  std::vector<FormatNotice>& notices;
  HtmlState html;
  int code = 0;  // open code blocks and code spans

  // The place of `p` in the document, when the parser points into it (it
  // hands some texts over from buffers of its own, and static line breaks).
  bool offset_of(const MD_CHAR* p, MD_SIZE size, std::uint32_t& offset) const {
    const char* begin = doc.bytes.data();
    if (p < begin || p + size > begin + doc.bytes.size()) return false;
    offset = static_cast<std::uint32_t>(p - begin);
    return true;
  }
  void add(const MD_CHAR* p, MD_SIZE size) {
    std::uint32_t at;
    if (offset_of(p, size, at)) prose.push_back({at, at + size});
  }
  void add(const MD_ATTRIBUTE& a) {
    if (a.size) add(a.text, a.size);
  }
  // Raw HTML, read by the HTML rules; where it is left open at the end of
  // its block, that is the end of the document for it.
  void raw_html(const MD_CHAR* p, MD_SIZE size) {
    std::uint32_t at;
    if (!offset_of(p, size, at)) return;
    const auto line = doc.first_line + static_cast<std::uint32_t>(doc.line_of(at));
    ProseRuns runs;
    mark_html(html, std::string_view(p, size), at, line, runs);
    prose.insert(prose.end(), runs.runs.begin(), runs.runs.end());
  }
  void end_of_block() {
    char open[HTML_NAME_MAX + 16];
    if (html_left_open(html, open))
      notices.push_back({html.opened_line, std::string("unclosed \"") + open + "\" runs to the end of its block"});
    start_html(html, false);
  }
};

bool is_leaf(MD_BLOCKTYPE t) {
  return t == MD_BLOCK_P || t == MD_BLOCK_H || t == MD_BLOCK_TH || t == MD_BLOCK_TD || t == MD_BLOCK_HTML ||
         t == MD_BLOCK_LI || t == MD_BLOCK_CODE;
}

int enter_block(MD_BLOCKTYPE t, void*, void* w) {
  if (t == MD_BLOCK_CODE) ++static_cast<Walk*>(w)->code;
  return 0;
}

int leave_block(MD_BLOCKTYPE t, void*, void* w) {
  Walk& walk = *static_cast<Walk*>(w);
  if (t == MD_BLOCK_CODE) --walk.code;
  if (is_leaf(t)) walk.end_of_block();
  return 0;
}

int enter_span(MD_SPANTYPE t, void* detail, void* w) {
  Walk& walk = *static_cast<Walk*>(w);
  if (t == MD_SPAN_CODE) ++walk.code;
  if (t == MD_SPAN_A) walk.add(static_cast<MD_SPAN_A_DETAIL*>(detail)->title);
  if (t == MD_SPAN_IMG) walk.add(static_cast<MD_SPAN_IMG_DETAIL*>(detail)->title);
  return 0;
}

int leave_span(MD_SPANTYPE t, void*, void* w) {
  if (t == MD_SPAN_CODE) --static_cast<Walk*>(w)->code;
  return 0;
}

int text(MD_TEXTTYPE t, const MD_CHAR* p, MD_SIZE size, void* w) {
  Walk& walk = *static_cast<Walk*>(w);
  const bool in_text = walk.html.in == HtmlState::In::text && walk.html.code_depth == 0;
  if ((t == MD_TEXT_NORMAL || t == MD_TEXT_ENTITY) && walk.code == 0 && in_text) walk.add(p, size);
  if (t == MD_TEXT_HTML) walk.raw_html(p, size);
  return 0;
}

// YAML (---) or TOML (+++) front matter: its lines, from the first, up to
// its closing line; 0 where the document has none.
std::size_t front_matter_lines(const std::vector<std::string_view>& lines) {
  if (lines.empty() || (lines[0] != "---" && lines[0] != "+++")) return 0;
  const std::string_view fence = lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i] == fence || (fence == "---" && lines[i] == "...")) return i + 1;
  return 0;  // never closed: a thematic break, not front matter
}

// The lines joined by line feeds, front matter made blank: the parser's
// offsets are then the document's.
void build(Document& doc, const std::vector<std::string_view>& lines) {
  const std::size_t front = front_matter_lines(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    doc.starts.push_back(static_cast<std::uint32_t>(doc.bytes.size()));
    if (i < front) doc.bytes.append(lines[i].size(), ' ');
    else doc.bytes += lines[i];
    doc.bytes += '\n';
  }
}

// The runs found, in order and joined, handed to the lines they lie on.
void share_out(const Document& doc, std::vector<ProseRuns::Run>& prose, std::vector<ProseRuns>& runs) {
  std::sort(prose.begin(), prose.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
  runs.assign(doc.starts.size(), ProseRuns{});
  for (const ProseRuns::Run& r : prose) {
    for (std::uint32_t from = r.from; from < r.to;) {
      const std::size_t line = doc.line_of(from);
      const std::uint32_t start = doc.starts[line];
      const std::uint32_t end =  // the line's line feed
          (line + 1 < doc.starts.size() ? doc.starts[line + 1] : static_cast<std::uint32_t>(doc.bytes.size())) - 1;
      const std::uint32_t to = std::min(r.to, end);
      if (to > from) runs[line].add(from - start, to - start);
      from = std::max(to, end + 1);
    }
  }
}

}  // namespace

void mark_markdown(const std::vector<std::string_view>& lines, std::vector<ProseRuns>& runs,
                   std::vector<FormatNotice>& notices, std::uint32_t first_line) {
  Document doc;
  doc.first_line = first_line;
  build(doc, lines);
  Walk walk{doc, {}, notices, {}};
  start_html(walk.html, false);
  MD_PARSER parser{};
  parser.flags = MD_DIALECT_GITHUB;
  parser.enter_block = enter_block;
  parser.leave_block = leave_block;
  parser.enter_span = enter_span;
  parser.leave_span = leave_span;
  parser.text = text;
  if (md_parse(doc.bytes.data(), static_cast<MD_SIZE>(doc.bytes.size()), &parser, &walk) != 0) {
    // Out of memory in the parser: read as plain text rather than not at all.
    walk.prose.assign(1, {0, static_cast<std::uint32_t>(doc.bytes.size())});
  }
  share_out(doc, walk.prose, runs);
}
