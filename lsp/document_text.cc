#include "lsp/document_text.h"

#include <algorithm>
#include <cstring>

namespace {

// Starts of the lines that begin after each line feed of bytes [from, to).
void add_starts(std::vector<std::uint32_t>& starts, std::string_view b, std::size_t from, std::size_t to) {
  const char* p = b.data() + from;
  const char* end = b.data() + to;
  while (p < end) {
    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    if (!lf) break;
    p = static_cast<const char*>(lf) + 1;
    starts.push_back(static_cast<std::uint32_t>(p - b.data()));
  }
}

std::uint32_t line_holding(const DocumentText& t, std::size_t offset) {
  auto it = std::upper_bound(t.starts.begin(), t.starts.end(), static_cast<std::uint32_t>(offset));
  return static_cast<std::uint32_t>(it - t.starts.begin()) - 1;
}

// Where line i's bytes end, its line end included.
std::size_t line_stop(const DocumentText& t, std::uint32_t i) {
  return i + 1 < line_count(t) ? t.starts[i + 1] : t.bytes.size();
}

}  // namespace

void set_text(DocumentText& t, std::string bytes) {
  t.bytes = std::move(bytes);
  t.starts.assign(1, 0);
  add_starts(t.starts, t.bytes, 0, t.bytes.size());
}

std::string_view line_of(const DocumentText& t, std::uint32_t i) {
  const std::size_t from = t.starts[i];
  std::size_t to = line_stop(t, i);
  if (i + 1 < line_count(t)) {
    --to;  // the line feed
    if (to > from && t.bytes[to - 1] == '\r') --to;
  }
  return std::string_view(t.bytes).substr(from, to - from);
}

LineEnd line_end_of(const DocumentText& t, std::uint32_t i) {
  if (i + 1 >= line_count(t)) return LineEnd::none;
  const std::size_t lf = t.starts[i + 1] - 1;
  return lf > t.starts[i] && t.bytes[lf - 1] == '\r' ? LineEnd::crlf : LineEnd::lf;
}

std::size_t offset_of(const DocumentText& t, PositionEncoding e, std::uint64_t line, std::uint64_t character) {
  if (line >= line_count(t)) return t.bytes.size();
  const auto i = static_cast<std::uint32_t>(line);
  return t.starts[i] + byte_of_units(e, line_of(t, i), character);
}

LineSplice replace_bytes(DocumentText& t, std::size_t from, std::size_t to, std::string_view text) {
  to = std::min(to, t.bytes.size());
  from = std::min(from, to);
  LineSplice s;
  s.first = line_holding(t, from);
  const std::uint32_t last = line_holding(t, to);
  s.removed = last - s.first + 1;
  const auto delta = static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(to - from);
  t.bytes.replace(from, to - from, text);

  std::vector<std::uint32_t> inside;
  add_starts(inside, t.bytes, from, from + text.size());
  s.added = static_cast<std::uint32_t>(inside.size()) + 1;
  for (std::size_t k = last + 1; k < t.starts.size(); ++k)
    t.starts[k] = static_cast<std::uint32_t>(t.starts[k] + delta);
  const std::uint32_t first_start = t.starts[s.first];
  splice_entries(t.starts, s, std::uint32_t{0});
  t.starts[s.first] = first_start;
  std::copy(inside.begin(), inside.end(), t.starts.begin() + s.first + 1);
  return s;
}

LineSplice replace_all(DocumentText& t, std::string_view text) {
  const std::string_view old = t.bytes;
  const std::size_t shorter = std::min(old.size(), text.size());
  std::size_t head = 0;
  while (head < shorter && old[head] == text[head]) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && old[old.size() - 1 - tail] == text[text.size() - 1 - tail]) ++tail;
  return replace_bytes(t, head, old.size() - tail, text.substr(head, text.size() - head - tail));
}
