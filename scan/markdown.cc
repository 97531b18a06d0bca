#include "scan/markdown.h"

#include <md4c.h>

#include <algorithm>

#include "scan/html.h"

namespace {

// The document as the parser reads it: from the end of its front matter.
struct Document {
  const WholeText& text;
  std::uint32_t first_line = 1;

  std::size_t line_of(std::uint32_t offset) const {
    return static_cast<std::size_t>(std::upper_bound(text.starts.begin(), text.starts.end(), offset) -
                                    text.starts.begin()) - 1;
  }
};

// What the walk through the parser's events gathers.
struct Walk {
  const Document& doc;
  std::vector<ProseRun> prose;  // offsets in the document, in the order found
  std::vector<FormatNotice>& notices;
  HtmlState html;
  int code = 0;  // open code blocks and code spans

  // The place of `p` in the document, when the parser points into it (it
  // hands some texts over from buffers of its own, and static line breaks).
  bool offset_of(const MD_CHAR* p, MD_SIZE size, std::uint32_t& offset) const {
    const char* begin = doc.text.bytes.data();
    if (p < begin || p + size > begin + doc.text.bytes.size()) return false;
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

int markdown_text(MD_TEXTTYPE t, const MD_CHAR* p, MD_SIZE size, void* w) {
  Walk& walk = *static_cast<Walk*>(w);
  const bool in_text = walk.html.in == HtmlState::In::text && walk.html.code_depth == 0;
  if ((t == MD_TEXT_NORMAL || t == MD_TEXT_ENTITY) && walk.code == 0 && in_text) walk.add(p, size);
  if (t == MD_TEXT_HTML) walk.raw_html(p, size);
  return 0;
}

// YAML (---) or TOML (+++) front matter: where the text after it begins;
// 0 where the document has none.
std::uint32_t after_front_matter(const WholeText& text) {
  auto line = [&](std::size_t i) { return text.line(i); };
  if (text.starts.empty() || (line(0) != "---" && line(0) != "+++")) return 0;
  const std::string_view fence = line(0);
  for (std::size_t i = 1; i < text.starts.size(); ++i)
    if (line(i) == fence || (fence == "---" && line(i) == "..."))
      return i + 1 < text.starts.size() ? text.starts[i + 1] : static_cast<std::uint32_t>(text.bytes.size());
  return 0;  // never closed: a thematic break, not front matter
}

// The runs found, in order and joined, handed to the lines they lie on.
void share_out(const Document& doc, std::vector<ProseRun>& prose, DocumentRuns& out) {
  auto before = [](const ProseRun& a, const ProseRun& b) { return a.from < b.from; };
  if (!std::is_sorted(prose.begin(), prose.end(), before)) std::sort(prose.begin(), prose.end(), before);
  out = DocumentRuns{};
  out.runs.reserve(prose.size() + doc.text.starts.size());  // a run that spans lines is cut at each
  out.first.reserve(doc.text.starts.size() + 1);
  ProseRuns line_runs;  // of the line being filled
  std::size_t line = 0;
  auto next_line = [&] {
    out.runs.insert(out.runs.end(), line_runs.runs.begin(), line_runs.runs.end());
    out.first.push_back(static_cast<std::uint32_t>(out.runs.size()));
    line_runs.runs.clear();
    ++line;
  };
  for (const ProseRun& r : prose) {
    for (std::uint32_t from = r.from; from < r.to;) {
      while (line + 1 < doc.text.starts.size() && doc.text.starts[line + 1] <= from) next_line();
      const std::uint32_t start = doc.text.starts[line];
      const std::uint32_t end =  // the line's line feed
          (line + 1 < doc.text.starts.size() ? doc.text.starts[line + 1] : static_cast<std::uint32_t>(doc.text.bytes.size())) - 1;
      const std::uint32_t to = std::min(r.to, end);
      if (to > from) line_runs.add(from - start, to - start);
      from = std::max(to, end + 1);
    }
  }
  while (out.lines() < doc.text.starts.size()) next_line();
}

}  // namespace

void mark_markdown(const WholeText& text, DocumentRuns& runs, std::vector<FormatNotice>& notices,
                   std::uint32_t first_line) {
  Document doc{text, first_line};
  Walk walk{doc, {}, notices, {}};
  // As many runs as a text can have, reserved but not touched: grown step
  // by step, they would be copied into fresh pages each time.
  walk.prose.reserve(text.bytes.size() / 2 + 1);
  start_html(walk.html, false);
  MD_PARSER parser{};
  parser.flags = MD_DIALECT_GITHUB;
  parser.enter_block = enter_block;
  parser.leave_block = leave_block;
  parser.enter_span = enter_span;
  parser.leave_span = leave_span;
  parser.text = markdown_text;
  const std::uint32_t from = after_front_matter(text);
  const auto size = static_cast<MD_SIZE>(text.bytes.size() - from);
  if (md_parse(text.bytes.data() + from, size, &parser, &walk) != 0) {
    // Out of memory in the parser: read as plain text rather than not at all.
    walk.prose.assign(1, {from, static_cast<std::uint32_t>(text.bytes.size())});
  }
  share_out(doc, walk.prose, runs);
}
