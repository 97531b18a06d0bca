#include "scan/document.h"

#include <cstring>

#include "scan/tex_scan.h"

namespace {

// The scanner's next line: the document's, as the reader reads it.
bool fetch_next(void* reader, std::string& text) {
  auto& d = *static_cast<DocumentReader*>(reader);
  if (!read_document_line(d, d.current)) return false;
  // The word being built may have begun on the line before.
  const bool before = d.sc.foreign_letters;
  take_line(d, d.current);
  d.sc.foreign_letters |= before;
  move_scan_text(d.current, text);
  return true;
}

}  // namespace

void restart_state(DocumentReader& d) {
  static const TexCommands no_commands;
  start_tex_state(d.tex, d.sc.commands ? *d.sc.commands : no_commands);
}

void start_document(DocumentReader& d) {
  restart_state(d);
  d.lines = 0;
  d.ready.clear();
  d.in_line = false;
  d.pos = 0;
  d.sc.line = 0;
  d.sc.fetch = fetch_next;
  d.sc.fetch_context = &d;
}

bool open_document(DocumentReader& d, const char* path, std::optional<Encoding> encoding) {
  d.open = false;
  if (!open_line_input(d.in, path, encoding)) return false;
  d.open = true;
  start_document(d);
  return true;
}

void close_document(DocumentReader& d) {
  if (d.in.fd >= 0) close_line_input(d.in);
  d.open = false;
}

bool read_document_line(DocumentReader& d, TextLine& line) {
  if (!d.ready.empty()) {
    line = std::move(d.ready.front());
    d.ready.pop_front();
    return true;
  }
  if (!d.open || !read_line(d.in, line)) return false;
  line.number = ++d.lines;
  return true;
}

void peek_document_lines(DocumentReader& d, int count, std::vector<std::string>& out) {
  for (int i = 0; i < count; ++i) {
    if (i == static_cast<int>(d.ready.size())) {
      TextLine line;
      if (!d.open || !read_line(d.in, line)) break;
      line.number = ++d.lines;
      d.ready.push_back(std::move(line));
    }
    out.push_back(d.ready[i].text);
  }
}

void hand_over_line(DocumentReader& d, TextLine& line) {
  line.number = ++d.lines;
  take_line(d, line);
}

void take_line(DocumentReader& d, const TextLine& line) {
  d.sc.line = line.number;
  d.sc.foreign_letters = holds_foreign_letter(d.in.encoding, line);
}

bool next_document_word(DocumentReader& d, WordTest test, FoundWord& found) {
  for (;;) {
    if (!d.in_line) {
      if (!read_document_line(d, d.current)) {
        end_document(d);
        return false;
      }
      take_line(d, d.current);
      move_scan_text(d.current, d.text);
      d.pos = 0;
      d.in_line = true;
    } else if (d.pos >= static_cast<int>(d.text.size())) {
      d.in_line = false;
      continue;
    }
    if (next_word(d, d.text, d.pos, test, found)) return true;
    d.in_line = false;
  }
}

void end_document(DocumentReader& d) {
  if (d.sc.settings.tex_mode) end_tex_input(d.sc, d.tex);
}
