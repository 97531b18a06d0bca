#include "scan/prose.h"

#include <algorithm>
#include <cstring>

namespace {

// Where every character is one byte, the runs are places in the text: the
// view is copied run by run. False where a character outside them is more
// than a blank, which needs the view.
bool view_of_bytes(const TextLine& line, std::span<const ProseRun> prose, std::string& view) {
  const std::size_t size = line.text.size();
  view.assign(size, ' ');
  bool needed = false;
  std::size_t done = 0;
  for (const ProseRun& r : prose) {
    const std::size_t from = std::min<std::size_t>(r.from, size), to = std::min<std::size_t>(r.to, size);
    needed = needed || line.text.find_first_not_of(' ', done) < from;
    std::memcpy(view.data() + from, line.text.data() + from, to - from);
    done = to;
  }
  return needed || line.text.find_first_not_of(' ', done) != std::string::npos;
}

// The same where characters take bytes of their own (a transcoded line):
// a character is prose where its first byte is.
bool view_of_characters(const TextLine& line, std::span<const ProseRun> prose, std::string& view) {
  const std::size_t chars = line.text.size();
  view.assign(chars, ' ');
  bool needed = false;
  std::size_t r = 0;
  for (std::size_t i = 0; i < chars; ++i) {
    const auto b = static_cast<std::uint32_t>(raw_offset(line, i));
    while (r < prose.size() && prose[r].to <= b) ++r;
    if (r < prose.size() && prose[r].from <= b) view[i] = line.text[i];
    else needed = needed || line.text[i] != ' ';  // a blank reads the same either way
  }
  return needed;
}

}  // namespace

void apply_prose_runs(const Notation& n, TextLine& line, std::span<const ProseRun> prose) {
  std::string view;
  const bool needed = line.at.empty() ? view_of_bytes(line, prose, view) : view_of_characters(line, prose, view);
  if (needed) line.view.swap(view);
  else line.view.clear();
  decode_references(n, line);
}
