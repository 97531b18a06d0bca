#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_line.h"
#include "lsp/positions.h"

// An editor's buffer as the server holds it: its bytes (UTF-8) in one piece
// and where each line begins. Lines end at a line feed; a carriage return
// before it belongs to the line end, as in every document the programs
// read.
struct DocumentText {
  std::string bytes;
  std::vector<std::uint32_t> starts{0};  // of each line; a text has at least one
};

void set_text(DocumentText& t, std::string bytes);

inline std::uint32_t line_count(const DocumentText& t) { return static_cast<std::uint32_t>(t.starts.size()); }

// Line i (from 0) without its line end.
std::string_view line_of(const DocumentText& t, std::uint32_t i);
LineEnd line_end_of(const DocumentText& t, std::uint32_t i);

// The byte a position stands for, in the encoding the session agreed:
// past the end of its line it is the line's end, past the last line the
// end of the text.
std::size_t offset_of(const DocumentText& t, PositionEncoding e, std::uint64_t line, std::uint64_t character);

// What a change did to the lines: lines [first, first + removed) of the
// text before are lines [first, first + added) now; the lines after them
// are as they were, numbered on from there.
struct LineSplice {
  std::uint32_t first = 0, removed = 0, added = 0;
};

// Puts `text` in place of bytes [from, to).
LineSplice replace_bytes(DocumentText& t, std::size_t from, std::size_t to, std::string_view text);

// A whole new text, as a change of the bytes between what the old and the new
// text begin and end with alike.
LineSplice replace_all(DocumentText& t, std::string_view text);

// A splice applied to a list that holds one entry per line; new lines get
// `fill`.
template <class T>
void splice_entries(std::vector<T>& v, const LineSplice& s, const T& fill) {
  const auto at = v.begin() + s.first;
  if (s.added >= s.removed) {
    std::fill(at, at + s.removed, fill);
    v.insert(at + s.removed, s.added - s.removed, fill);
  } else {
    std::fill(at, at + s.added, fill);
    v.erase(at + s.added, at + s.removed);
  }
}
