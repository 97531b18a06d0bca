// The Markdown rules on any bytes: every prose run they give lies inside
// its line, in order, and the lines read as they say keep one place for
// each of their characters, however the blocks nest or break off.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "scan/markdown.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

namespace {

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at; (at = text.find('\n')) != std::string_view::npos; text.remove_prefix(at + 1))
    lines.push_back(text.substr(0, at));
  lines.push_back(text);
  return lines;
}

void check_runs(std::span<const ProseRun> runs, std::size_t size) {
  std::uint32_t last = 0;
  for (const ProseRun& r : runs) {
    FUZZ_CHECK(r.from >= last && r.from < r.to && r.to <= size);
    last = r.to;
  }
}

// The line as the rules make it read: its view as long as its text, its
// places rising, its bytes untouched.
void check_applied(std::string_view bytes, std::span<const ProseRun> runs, Markup markup) {
  TextLine line;
  decode_line(Encoding::utf8, bytes, line);
  apply_prose_runs(Notation(Encoding::utf8, markup), line, runs);
  FUZZ_CHECK(raw_bytes(line) == bytes);
  FUZZ_CHECK(line.view.empty() || line.view.size() == line.text.size());
  if (!line.at.empty()) {
    FUZZ_CHECK(line.at.size() == line.text.size() + 1);
    for (std::size_t i = 1; i < line.at.size(); ++i) FUZZ_CHECK(line.at[i - 1] <= line.at[i]);
    FUZZ_CHECK(static_cast<std::size_t>(line.at.back()) == bytes.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> lines = split_lines({reinterpret_cast<const char*>(data), size});
  MarkdownText text;
  for (std::string_view l : lines) text.add_line(l);
  DocumentRuns runs;
  std::vector<FormatNotice> notices;
  mark_markdown(text, runs, notices);
  FUZZ_CHECK(runs.lines() == lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    check_runs(runs.of(i), lines[i].size());
    check_applied(lines[i], runs.of(i), Markup::markdown);
  }
  for (const FormatNotice& n : notices) FUZZ_CHECK(n.line >= 1 && n.line <= lines.size());
  return 0;
}
