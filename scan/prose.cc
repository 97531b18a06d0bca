#include "scan/prose.h"

void apply_prose_runs(const Notation& n, TextLine& line, const ProseRuns& prose) {
  const std::size_t chars = line.text.size();
  std::string view(chars, ' ');
  bool all = true;
  std::size_t r = 0;
  for (std::size_t i = 0; i < chars; ++i) {
    const auto b = static_cast<std::uint32_t>(raw_offset(line, i));
    while (r < prose.runs.size() && prose.runs[r].to <= b) ++r;
    if (r < prose.runs.size() && prose.runs[r].from <= b) view[i] = line.text[i];
    else if (line.text[i] != ' ') all = false;  // a blank reads the same either way
  }
  if (all) line.view.clear();
  else line.view.swap(view);
  decode_references(n, line);
}
