// The Markdown rules on any bytes: every prose run they give lies inside
// its line, in order, and the lines read as they say keep one place for
// each of their characters, however the blocks nest or break off.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "prose_check.h"
#include "scan/markdown.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> lines = split_lines({reinterpret_cast<const char*>(data), size});
  WholeText text;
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
