#include "scan/document.h"

#include <algorithm>
#include <cstring>

#include "scan/links.h"
#include "scan/prose.h"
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

void notify(DocumentReader& d, std::uint32_t line, const char* text) {
  if (d.sc.notice) d.sc.notice(d.sc.notice_context, line, text);
}

// Links, addresses and paths are never words, in any format.
void blank_links_of(const DocumentReader& d, TextLine& line) {
  const bool latex = d.format == Format::latex;
  if (!line.view.empty()) {
    blank_links(line.view, latex);
  } else if (may_hold_links(line.text)) {
    line.view = line.text;
    if (!blank_links(line.view, latex)) line.view.clear();
  }
}

// The prose of a line of Markdown read alone: its indentation says nothing
// without the lines around it, so it is read as a paragraph's.
void mark_markdown_line(DocumentReader& d, TextLine& line) {
  const std::string_view bytes = raw_bytes(line);
  const std::size_t indent = std::min(bytes.find_first_not_of(" \t"), bytes.size());
  std::vector<ProseRuns> runs;
  mark_markdown({bytes.substr(indent)}, runs, d.notices, line.number);
  d.notices.clear();  // what a lone line leaves open is no notice
  ProseRuns shifted;
  for (const ProseRuns::Run& r : runs[0].runs)
    shifted.add(r.from + static_cast<std::uint32_t>(indent), r.to + static_cast<std::uint32_t>(indent));
  apply_prose_runs(notation(d), line, shifted);
}

// What the scanner reads of a line read by itself, as the format says.
void mark_line(DocumentReader& d, TextLine& line) {
  if (d.format == Format::html || d.format == Format::xml) {
    ProseRuns runs;
    mark_html(d.html, raw_bytes(line), 0, line.number, runs);
    apply_prose_runs(notation(d), line, runs);
  } else if (d.format == Format::markdown) {
    mark_markdown_line(d, line);
  }
  blank_links_of(d, line);
}

// A Markdown document is parsed whole, so its lines are all read first.
void read_whole_markdown(DocumentReader& d) {
  TextLine line;
  while (read_line(d.in, line)) {
    line.number = ++d.lines;
    d.ready.push_back(std::move(line));
  }
  std::vector<std::string_view> bytes;
  bytes.reserve(d.ready.size());
  for (const TextLine& l : d.ready) bytes.push_back(raw_bytes(l));
  std::vector<ProseRuns> runs;
  mark_markdown(bytes, runs, d.notices);
  for (std::size_t i = 0; i < d.ready.size(); ++i) {
    apply_prose_runs(notation(d), d.ready[i], runs[i]);
    blank_links_of(d, d.ready[i]);
  }
}

// The next line of the input, numbered and read as the format says.
bool read_input_line(DocumentReader& d, TextLine& line) {
  if (!d.open || !read_line(d.in, line)) return false;
  line.number = ++d.lines;
  line.view.clear();
  mark_line(d, line);
  return true;
}

}  // namespace

void restart_state(DocumentReader& d) {
  static const TexCommands no_commands;
  start_tex_state(d.tex, d.sc.commands ? *d.sc.commands : no_commands);
  start_html(d.html, d.format == Format::xml);
}

void set_format(DocumentReader& d, Format f) {
  d.format = f;
  d.sc.settings.tex_mode = f == Format::latex;
  start_html(d.html, f == Format::xml);
}

void start_document(DocumentReader& d) {
  set_format(d, d.sc.settings.tex_mode ? Format::latex : d.format);
  restart_state(d);
  d.notices.clear();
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
  if (d.format == Format::markdown) read_whole_markdown(d);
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
  return read_input_line(d, line);
}

void peek_document_lines(DocumentReader& d, int count, std::vector<std::string>& out) {
  for (int i = 0; i < count; ++i) {
    if (i == static_cast<int>(d.ready.size())) {
      TextLine line;
      if (!read_input_line(d, line)) break;
      d.ready.push_back(std::move(line));
    }
    out.push_back(d.ready[i].text);
  }
}

void hand_over_line(DocumentReader& d, TextLine& line) {
  line.number = ++d.lines;
  line.view.clear();
  mark_line(d, line);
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
  for (const FormatNotice& n : d.notices) notify(d, n.line, n.text.c_str());
  d.notices.clear();
  char open[HTML_NAME_MAX + 16];
  if ((d.format == Format::html || d.format == Format::xml) && html_left_open(d.html, open)) {
    const std::string text = std::string("unclosed \"") + open + "\" runs to the end of the file";
    notify(d, d.html.opened_line, text.c_str());
  }
}
