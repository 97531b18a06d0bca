#include "prose_check.h"

#include "fuzz_support.h"

void check_runs(std::span<const ProseRun> runs, std::size_t size) {
  std::uint32_t last = 0;
  for (const ProseRun& r : runs) {
    FUZZ_CHECK(r.from >= last && r.from < r.to && r.to <= size);
    last = r.to;
  }
}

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

