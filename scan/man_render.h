#pragma once

// How a line of a manual page prints, shared by the parts of its reader
// (scan/man.cc, scan/man_render.cc, scan/man_mdoc.cc); programs use
// scan/man.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_line.h"
#include "scan/document_names.h"

// The line as troff prints it, built character by character from the
// decoded line: what the scanner reads of each character (`view`, a blank
// where it is no prose) and where each lies in the line's bytes.
struct Render {
  const TextLine& line;
  std::string text, view;
  std::vector<std::int32_t> at;
  bool changed = false;  // a character was left out or stands for another

  explicit Render(const TextLine& l) : line(l) {
    // Built a character at a time: room for the line at once.
    text.reserve(l.text.size());
    view.reserve(l.text.size());
    at.reserve(l.text.size() + 1);
  }
  void keep(std::size_t i, bool prose) { push(i, line.text[i], prose); }
  // The characters [from, to) as they are, at once.
  void keep_run(std::size_t from, std::size_t to, bool prose);
  void put(std::size_t i, char c, bool prose) {
    push(i, c, prose);
    changed = true;
  }
  void blank(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) keep(i, false);
  }
  // Characters that print nothing: left out where they stand inside a word
  // (so that it reads whole), blanks elsewhere, where leaving them out
  // would make them part of the word before in the line's bytes.
  void drop(std::size_t from, std::size_t to);
  // The line becomes what was built.
  void install(TextLine& out);

 private:
  std::size_t dropped_from = 0, dropped_to = 0;
  void push(std::size_t i, char c, bool prose);
  void flush_dropped(bool inside_word);
};

// Renders line.text[from, to) as prose or as none of it, escapes as they
// print. True where an escape in it is not closed on the line.
bool render_text(Render& r, std::size_t from, std::size_t to, bool prose);

struct Argument {
  std::size_t from, to;  // in the line, without the quotes
};

// A control line (a request or macro) read apart: its name and arguments,
// as troff splits them.
struct Request {
  bool control = false;  // the line begins with '.' or '\''
  bool comment = false;  // .\" and the like
  std::string_view name;
  std::vector<Argument> args;
  std::string_view text;  // the line
  std::string_view arg(std::size_t k) const { return text.substr(args[k].from, args[k].to - args[k].from); }
};

Request read_request(std::string_view line);

// mdoc's macros, and a line of them as it prints: the arguments of the
// macros of text are prose, those of the macros of names, flags, paths and
// the like are not; a page's own name (.Nm) and the pages it refers to
// (.Xr) go to `names`.
bool is_mdoc_macro(std::string_view name);
bool render_mdoc_request(DocumentNames& names, Render& r, const Request& q);

// Blanks what prints in prose but is none of it: references to other pages
// ("grep(1)", whose names go to `names`) and options ("-v", "--verbose").
void blank_non_prose(DocumentNames& names, std::string& view);

// A line of the NAME section: the names before its dash are the page's.
void take_page_names(DocumentNames& names, std::string& view);

// Blanks the words that are among `names`.
void blank_names(const DocumentNames& names, std::string& view);
