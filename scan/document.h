#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/line_input.h"
#include "scan/code.h"
#include "scan/format.h"
#include "scan/html.h"
#include "scan/mail.h"
#include "scan/man.h"
#include "scan/markdown.h"
#include "scan/scanner.h"

// One document as every program reads it: its lines, each numbered, and
// the words in them that need attention. The reader owns the scan context,
// everything the document's rules carry from line to line, the count of
// lines and where its notices go; the programs only say what they do with
// a line and a word.
struct DocumentReader {
  ScanContext sc;  // the caller fills settings, commands and dict, and the notice
  // Set before the document is opened or started; sc.settings.tex_mode
  // asks for LaTeX as well.
  Format format = Format::text;
  TexState tex;
  TexDefinitions definitions;  // the document's own LaTeX commands (sc.definitions, unless the caller keeps them)
  HtmlState html;
  CodeState code;
  ManState man;
  MailState mail;  // of a commit message too
  // The words the code of the document uses as names, which its comments
  // and strings may use too.
  DocumentNames names;
  // Set with the format: the document's first line may say which it is
  // (format_of_first_line), as a script's "#!" line does.
  bool format_by_first_line = false;
  // The document's file, whose name (less its folder and extension) is a
  // name in code: a module names itself in its own comments.
  std::string file_name;
  ProseRuns line_runs;  // what the format says of the line in hand
  // A document of a format read whole (reads_whole), and where its lines
  // are handed out.
  WholeText whole;
  std::vector<LineEnd> whole_ends;
  DocumentRuns whole_runs;
  std::size_t whole_next = 0;
  std::vector<FormatNotice> notices;  // found ahead of the scan, said at the end
  LineInput in;
  bool open = false;           // `in` is open and not yet at its end
  std::uint32_t lines = 0;     // lines taken from the input
  TestedHook on_tested;  // WordTest::collected
  // Lines read from the input (to be shown ahead of the scan), not yet taken.
  std::deque<TextLine> ready;
  // The line in hand of next_document_word and its scan text.
  TextLine current;
  // The lines the latest next_word went past while it skipped a command's
  // arguments, oldest first: a word found behind them lies on one.
  std::vector<TextLine> passed;
  std::string text;
  int pos = 0;
  bool in_line = false;
  // Made even with make_unique, the input's buffer is not cleared first.
  DocumentReader() {}
};

// Opens `path` ("-": standard input, else its file_name) in the encoding
// given or decided on it, and starts the document: the lines the scanner pulls in (a LaTeX
// argument that runs on) are the document's next lines, unless the caller
// sets sc.fetch after this. False when it cannot be read.
bool open_document(DocumentReader& d, const char* path, std::optional<Encoding> encoding = std::nullopt);
void close_document(DocumentReader& d);

// The same for an input the caller opened (and looked at) already.
void open_document(DocumentReader& d, LineInput& opened);

// Starts a document whose lines the caller reads itself and hands over
// with hand_over_line (in the encoding d.in.encoding says): the state at
// the start of a file, no line counted, no command defined.
void start_document(DocumentReader& d);

// The state at the start of a file again, for a line that stands alone
// (an editor's line may come from anywhere in its document): the commands
// the document defined in the lines read so far hold in it.
void restart_state(DocumentReader& d);

// Reads what follows as a document of format `f` (an editor may switch
// LaTeX on and off between lines).
void set_format(DocumentReader& d, Format f);

// The formats read whole before a line is handed out: Markdown, whose
// blocks span lines, and code, whose names anywhere in the file may stand
// in its comments.
inline bool reads_whole(Format f) { return f == Format::markdown || is_code(f); }

// How the document writes the characters of its prose.
inline Notation notation(const DocumentReader& d) {
  const Format f = d.format;
  return {d.in.encoding, f == Format::markdown ? Markup::markdown
                         : f == Format::html   ? Markup::html
                         : f == Format::xml    ? Markup::xml
                                               : Markup::none};
}

// The next line of the document, numbered; false at its end (or after a
// read error: in.failed).
bool read_document_line(DocumentReader& d, TextLine& line);

// Whether lines read from the input wait to be taken (read ahead, or the
// whole of a document read whole): the input's own rest comes after them.
bool lines_read_ahead(const DocumentReader& d);

// Up to `count` lines after the last one taken, as they read, without
// taking them.
void peek_document_lines(DocumentReader& d, int count, std::vector<std::string>& out);

// A line the caller read: numbered as the document's next, read as its
// format says and taken.
void hand_over_line(DocumentReader& d, TextLine& line);

// What the scanner reads of a line the caller holds, as the format says,
// with the format's state (d.html, d.code) carried on from the line before
// (a caller that re-reads part of a document keeps that state for each
// line); for Markdown, the line is read as a paragraph's; the names of a
// line of code join d.names. Links are blanked.
void mark_line(DocumentReader& d, TextLine& line);

// The same for every line of a whole document the caller holds (an
// editor's buffer), numbered already, in a format read whole (reads_whole):
// read whole, as a file is, its names in d.names alone.
void mark_whole_lines(DocumentReader& d, std::vector<TextLine>& lines);

// The scan goes on in `line`, a line of this document that the caller
// keeps (read before, or handed over): the line's own settings for the
// scan.
void take_line(DocumentReader& d, const TextLine& line);

// What the scanner reads of a line: its view, where its format made one.
inline const std::string& scan_text(const TextLine& line) { return line.view.empty() ? line.text : line.view; }

// The same, moved out of a line that no one shows: what is left of the
// line are its bytes and the places of its characters (raw_span).
inline void move_scan_text(TextLine& line, std::string& text) { text.swap(line.view.empty() ? line.text : line.view); }

// The next word of `text` (a line's scan text) from `pos` that `test`
// stops at. On true, `pos` is where the next call goes on; on false the
// line is done. `text` may have been replaced by following lines (see
// FoundWord::lines_back).
inline bool next_word(DocumentReader& d, std::string& text, int& pos, WordTest test, FoundWord& found) {
  d.passed.clear();
  return scan_next_word(d.sc, text, pos, d.tex, test, found, d.on_tested);
}

// The line a word found lines back lies on (FoundWord::lines_back), as the
// document has it; null for a word on the line in hand.
inline const TextLine* passed_line(const DocumentReader& d, const FoundWord& found) {
  const auto back = static_cast<std::size_t>(found.lines_back);
  return back && back <= d.passed.size() ? &d.passed[d.passed.size() - back] : nullptr;
}

// The next word of the whole document, in d.current (the line last read,
// whose scan text has moved to d.text); false at the end of the document,
// after its notices (end_document).
bool next_document_word(DocumentReader& d, WordTest test, FoundWord& found);

// At the end of the document: a notice for what is still open.
void end_document(DocumentReader& d);
