#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "lsp/open_document.h"
#include "scan/document.h"

// Checks the documents of a session with one reader: the session's
// settings and dictionaries, the document in hand's format and file
// dictionary, and the words accepted for the session that no dictionary can
// hold (by their bytes).
struct DocumentChecker {
  DocumentReader reader;
  DictTable* file_words = nullptr;
  const std::set<std::string, std::less<>>* accepted_foreign = nullptr;
  // The lines a scan holds: a command's arguments may run into the lines
  // after the one it began in, and a word found there belongs to one of them.
  std::array<TextLine, 8> held;
  std::string text;
  std::vector<UnknownWord> found;
  std::vector<TextLine> whole;  // a document read whole (Markdown, code) while it is read
};

void start_checker(DocumentChecker& c, const ScanSettings& settings, const TexCommands& commands, DictTable& dict);

// The document the next checks are of, with its file dictionary (or none).
void use_document(DocumentChecker& c, OpenDocument& doc, DictTable* file_words);

// Every line of the document, anew.
void check_document(DocumentChecker& c, OpenDocument& doc);

// After its text changed as `s` says: the changed lines, and the lines after
// them as far as the change carries a state into them (a LaTeX region, an
// HTML tag). In a Markdown document the change is only noted: see
// check_noted.
void check_change(DocumentChecker& c, OpenDocument& doc, const LineSplice& s);

// A Markdown document with changes noted is parsed whole again, and the
// lines whose reading changed are checked.
void check_noted(DocumentChecker& c, OpenDocument& doc);

// Lines of the document (in increasing order) whose words a dictionary may
// know since their last check.
void check_lines_again(DocumentChecker& c, OpenDocument& doc, const std::vector<std::uint32_t>& lines);

// What the scanner reads as the word in bytes [from, to) of line `line`: its
// code page 437 text, markup included.
std::string word_read_at(DocumentChecker& c, const OpenDocument& doc, const UnknownWord& w);

// The same as a dictionary looks it up: LaTeX's notation for a letter read
// as the letter.
std::string lookup_form(const DocumentChecker& c, const std::string& read);
