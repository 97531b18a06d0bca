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

// The prose of a line of code read alone, with the state of the lines
// before it; what it leaves open is no notice, there being no end of the
// document to say it at.
void mark_code_line(DocumentReader& d, TextLine& line) {
  d.line_runs.runs.clear();
  std::vector<FormatNotice> unsaid;
  mark_code(d.code, syntax_of(d.format), raw_bytes(line), line.number, {d.line_runs, d.names, unsaid});
  apply_prose_runs(notation(d), line, d.line_runs.runs);
}

// The prose of the lines of a document read whole, in d.whole, into
// d.whole_runs; the names of code into d.names.
void mark_whole(DocumentReader& d, std::uint32_t first_line) {
  if (d.format == Format::markdown) {
    mark_markdown(d.whole, d.whole_runs, d.notices, first_line);
  } else {
    d.names.clear();
    std::string_view stem = d.file_name;
    stem.remove_prefix(std::min(stem.size(), stem.rfind('/') + 1));
    add_names_of(d.names, stem.substr(0, stem.find('.')));
    mark_code_document(d.format, d.whole, d.whole_runs, d.names, d.notices, first_line);
  }
}

}  // namespace

void mark_line(DocumentReader& d, TextLine& line) {
  if (d.format == Format::html || d.format == Format::xml) {
    d.line_runs.runs.clear();
    mark_html(d.html, raw_bytes(line), 0, line.number, d.line_runs);
    apply_prose_runs(notation(d), line, d.line_runs.runs);
  } else if (d.format == Format::markdown) {
    mark_markdown_line(d, line);
  } else if (is_code(d.format)) {
    mark_code_line(d, line);
  } else if (d.format == Format::man) {
    mark_man(d.man, line, d.notices);
  } else if (d.format == Format::mail || d.format == Format::commit) {
    d.line_runs.runs.clear();
    mark_mail(d.mail, raw_bytes(line), line.number, d.line_runs, d.notices);
    apply_prose_runs(notation(d), line, d.line_runs.runs);
  }
  blank_links_of(d, line);
}

void mark_whole_lines(DocumentReader& d, std::vector<TextLine>& lines) {
  d.whole = WholeText{};
  for (const TextLine& l : lines) d.whole.add_line(raw_bytes(l));
  mark_whole(d, lines.empty() ? 1 : lines.front().number);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].view.clear();
    apply_prose_runs(notation(d), lines[i], d.whole_runs.of(i));
    blank_links_of(d, lines[i]);
  }
  d.whole = WholeText{};  // a buffer's worth of bytes is not kept between reads
}

namespace {

// A document read whole: all of it is read first, into one text its
// format reads as it stands; `first` is its first line, read already to
// decide the format.
void read_whole(DocumentReader& d, const TextLine* first) {
  d.whole = WholeText{};
  d.whole_ends.clear();
  d.whole_next = 0;
  // Room for the whole file at once: grown step by step, the text would be
  // copied into fresh pages each time.
  struct stat st {};
  if (::fstat(d.in.fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const auto size = static_cast<std::size_t>(st.st_size);
    d.whole.bytes.reserve(size + 1);
    d.whole.starts.reserve(size / 16 + 1);  // room is taken, not touched: only what lines use is
    d.whole_ends.reserve(size / 16 + 1);
  }
  if (first) {
    d.whole.add_line(raw_bytes(*first));
    d.whole_ends.push_back(first->end);
  }
  TextLine line;
  while (read_line(d.in, line)) {
    d.whole.add_line(raw_bytes(line));
    d.whole_ends.push_back(line.end);
  }
  mark_whole(d, 1);
}

// The next line of a document read whole.
bool next_whole_line(DocumentReader& d, TextLine& line) {
  const std::size_t i = d.whole_next;
  if (i >= d.whole_ends.size()) return false;
  decode_line(d.in.encoding, d.whole.line(i), line);
  line.end = d.whole_ends[i];
  line.number = ++d.lines;
  line.view.clear();
  apply_prose_runs(notation(d), line, d.whole_runs.of(i));
  blank_links_of(d, line);
  ++d.whole_next;
  return true;
}

// The next line of the input, numbered and read as the format says.
bool read_input_line(DocumentReader& d, TextLine& line) {
  if (reads_whole(d.format) && d.open) return next_whole_line(d, line);
  if (!d.open || !read_line(d.in, line)) return false;
  line.number = ++d.lines;
  line.view.clear();
  mark_line(d, line);
  return true;
}

}  // namespace

void restart_state(DocumentReader& d) {
  static const TexCommands no_commands;
  start_tex_state(d.tex, d.sc.commands ? *d.sc.commands : no_commands,
                  d.sc.definitions ? all_definitions(*d.sc.definitions) : DefinitionsSeen{});
  start_html(d.html, d.format == Format::xml);
  start_code(d.code);
  start_man(d.man);
  start_mail(d.mail, d.format == Format::commit);
}

void set_format(DocumentReader& d, Format f) {
  d.format = f;
  d.sc.settings.tex_mode = f == Format::latex;
  d.sc.settings.split_identifiers = f != Format::text && f != Format::latex;
  d.sc.names = is_code(f) ? &d.names : nullptr;
  start_html(d.html, f == Format::xml);
  start_code(d.code);
  start_man(d.man);
  start_mail(d.mail, f == Format::commit);
}

void start_document(DocumentReader& d) {
  set_format(d, d.sc.settings.tex_mode ? Format::latex : d.format);
  d.sc.definitions = &d.definitions;
  clear_definitions(d.definitions);
  restart_state(d);
  d.notices.clear();
  d.names.clear();
  d.lines = 0;
  d.ready.clear();
  d.in_line = false;
  d.pos = 0;
  d.sc.line = 0;
  d.sc.fetch = fetch_next;
  d.sc.fetch_context = &d;
}

namespace {

// The document's first line, where it may decide the format: read ahead,
// and the format switched to the one it shows.
bool read_first_line(DocumentReader& d, TextLine& first) {
  if (!d.format_by_first_line || !read_line(d.in, first)) return false;
  const Format f = format_of_first_line(raw_bytes(first), d.format);
  if (f != d.format) {
    set_format(d, f);
    restart_state(d);
  }
  return true;
}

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
  TextLine first;
  const bool read = read_first_line(d, first);
  if (d.format == Format::commit) read_ahead_comment_char(d);
  if (reads_whole(d.format)) {
    read_whole(d, read ? &first : nullptr);
  } else if (read) {
    first.number = ++d.lines;
    first.view.clear();
    mark_line(d, first);
    d.ready.push_back(std::move(first));
  }
}

}  // namespace

bool open_document(DocumentReader& d, const char* path, std::optional<Encoding> encoding) {
  d.open = false;
  if (std::strcmp(path, "-") != 0) d.file_name = path;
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
  return !d.ready.empty() || (reads_whole(d.format) && d.whole_next < d.whole_ends.size());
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
