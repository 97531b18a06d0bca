#include "scan/document.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "scan/links.h"
#include "scan/prose.h"
#include "scan/tex_scan.h"

namespace {

// The scanner's next line: the document's, as the reader reads it.
bool fetch_next(void* reader, std::string& text) {
  auto& d = *static_cast<DocumentReader*>(reader);
  d.passed.push_back(d.current);  // its bytes, for a word found on it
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
    if (may_hold_links(line.view)) blank_links(line.view, latex);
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
  WholeText text;
  text.add_line(bytes.substr(indent));
  DocumentRuns runs;
  mark_markdown(text, runs, d.notices, line.number);
  d.notices.clear();  // what a lone line leaves open is no notice
  for (ProseRun& r : runs.runs) r.from += static_cast<std::uint32_t>(indent), r.to += static_cast<std::uint32_t>(indent);
  apply_prose_runs(notation(d), line, runs.of(0));
}

}  // namespace

void mark_line(DocumentReader& d, TextLine& line) {
  if (d.format == Format::html || d.format == Format::xml) {
    d.line_runs.runs.clear();
    mark_html(d.html, raw_bytes(line), 0, line.number, d.line_runs);
    apply_prose_runs(notation(d), line, d.line_runs.runs);
  } else if (d.format == Format::markdown) {
    mark_markdown_line(d, line);
  } else if (d.format == Format::man) {
    mark_man(d.man, line, d.notices);
  } else if (d.format == Format::mail || d.format == Format::commit) {
    d.line_runs.runs.clear();
    mark_mail(d.mail, raw_bytes(line), line.number, d.line_runs, d.notices);
    apply_prose_runs(notation(d), line, d.line_runs.runs);
  }
  blank_links_of(d, line);
}

void mark_markdown_lines(DocumentReader& d, std::vector<TextLine>& lines) {
  WholeText text;
  for (const TextLine& l : lines) text.add_line(raw_bytes(l));
  DocumentRuns runs;
  mark_markdown(text, runs, d.notices, lines.empty() ? 1 : lines.front().number);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].view.clear();
    apply_prose_runs(notation(d), lines[i], runs.of(i));
    blank_links_of(d, lines[i]);
  }
}

namespace {

// A Markdown document is parsed whole, so all of it is read first, into
// one text the parser reads as it stands.
void read_whole_markdown(DocumentReader& d) {
  d.markdown = WholeText{};
  d.markdown_ends.clear();
  d.markdown_next = 0;
  // Room for the whole file at once: grown step by step, the text would be
  // copied into fresh pages each time.
  struct stat st {};
  if (::fstat(d.in.fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const auto size = static_cast<std::size_t>(st.st_size);
    d.markdown.bytes.reserve(size + 1);
    d.markdown.starts.reserve(size / 16 + 1);  // room is taken, not touched: only what lines use is
    d.markdown_ends.reserve(size / 16 + 1);
  }
  TextLine line;
  while (read_line(d.in, line)) {
    d.markdown.add_line(raw_bytes(line));
    d.markdown_ends.push_back(line.end);
  }
  mark_markdown(d.markdown, d.markdown_runs, d.notices);
}

// The next line of a Markdown document read whole.
bool next_markdown_line(DocumentReader& d, TextLine& line) {
  const std::size_t i = d.markdown_next;
  if (i >= d.markdown_ends.size()) return false;
  const WholeText& m = d.markdown;
  const std::uint32_t from = m.starts[i];
  const std::uint32_t end = i + 1 < m.starts.size() ? m.starts[i + 1] : static_cast<std::uint32_t>(m.bytes.size());
  decode_line(d.in.encoding, std::string_view(m.bytes).substr(from, end - from - 1), line);
  line.end = d.markdown_ends[i];
  line.number = ++d.lines;
  line.view.clear();
  apply_prose_runs(notation(d), line, d.markdown_runs.of(i));
  blank_links_of(d, line);
  ++d.markdown_next;
  return true;
}

// The next line of the input, numbered and read as the format says.
bool read_input_line(DocumentReader& d, TextLine& line) {
  if (d.format == Format::markdown && d.open) return next_markdown_line(d, line);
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
  start_man(d.man);
  start_mail(d.mail, d.format == Format::commit);
}

void set_format(DocumentReader& d, Format f) {
  d.format = f;
  d.sc.settings.tex_mode = f == Format::latex;
  d.sc.settings.split_identifiers = f == Format::markdown || f == Format::html || f == Format::xml;
  start_html(d.html, f == Format::xml);
  start_man(d.man);
  start_mail(d.mail, f == Format::commit);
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

namespace {

// Git's lines that say which character begins its comments come below the
// message: a commit message in a file is read ahead for them, without
// moving the input.
void read_ahead_comment_char(DocumentReader& d) {
  struct stat st {};
  if (::fstat(d.in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  std::string head(static_cast<std::size_t>(std::min<off_t>(st.st_size, 1 << 16)), '\0');
  const ssize_t n = ::pread(d.in.fd, head.data(), head.size(), 0);
  if (n > 0) learn_comment_char(d.mail, std::string_view(head).substr(0, static_cast<std::size_t>(n)));
}

void start_open_document(DocumentReader& d) {
  d.open = true;
  start_document(d);
  if (d.format == Format::markdown) read_whole_markdown(d);
  if (d.format == Format::commit) read_ahead_comment_char(d);
}

}  // namespace

bool open_document(DocumentReader& d, const char* path, std::optional<Encoding> encoding) {
  d.open = false;
  if (!open_line_input(d.in, path, encoding)) return false;
  start_open_document(d);
  return true;
}

void open_document(DocumentReader& d, LineInput& opened) {
  take_over_input(d.in, opened);
  start_open_document(d);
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

bool lines_read_ahead(const DocumentReader& d) {
  return !d.ready.empty() || (d.format == Format::markdown && d.markdown_next < d.markdown_ends.size());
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
  FormatNotice open_block;
  if (d.format == Format::man && man_left_open(d.man, open_block)) notify(d, open_block.line, open_block.text.c_str());
}
