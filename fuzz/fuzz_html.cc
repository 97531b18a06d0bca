// The HTML and XML rules on any bytes: every prose run they give lies
// inside its line, in order, and the lines read as they say keep one place
// for each of their characters, however the markup nests, breaks off or
// runs on from line to line.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "prose_check.h"
#include "scan/html.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::vector<std::string_view> lines = split_lines({reinterpret_cast<const char*>(data + 1), size - 1});
  const bool xml = data[0] & 1;
  HtmlState state;
  start_html(state, xml);
  std::uint32_t number = 0;
  for (std::string_view l : lines) {
    ProseRuns runs;
    mark_html(state, l, 0, ++number, runs);
    check_runs(runs.runs, l.size());
    check_applied(l, runs.runs, xml ? Markup::xml : Markup::html);
  }
  char open[HTML_NAME_MAX + 16];
  if (html_left_open(state, open)) FUZZ_CHECK(state.opened_line >= 1 && state.opened_line <= number);
  return 0;
}
