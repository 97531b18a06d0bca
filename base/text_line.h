#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/encoding.h"

// How an input line ends: its own line end goes out with it again.
enum class LineEnd { lf, crlf, none };

// One whole line of a document, of any length, without its line end: the
// code page 437 text the programs work on and, when the document's bytes
// differ from it, those bytes with the place of each character in them.
struct TextLine {
  std::string text;
  std::string raw;               // empty: the bytes are `text` itself
  std::vector<std::int32_t> at;  // raw offset of each character and of the end; empty: one byte each
  LineEnd end = LineEnd::lf;
  std::uint32_t number = 0;      // in the document, from 1, once someone counted
  // What the scanner reads where the document's format holds some of the
  // characters not to be prose (markup, code, a link): `text` with each of
  // them a blank. Empty: the scanner reads `text`.
  std::string view;
};

// How the characters of a document's prose are written in its bytes: in
// its encoding and, in markup, where the format has them, as character
// references (`&eacute;`), which a decided word keeps as it had them.
enum class Markup : std::uint8_t {
  none,
  markdown,  // references as HTML has them; '<' and '&' as they are
  html,      // HTML's references; '<', '>' and '&' always as references
  xml,       // XML's five named references and numeric ones, as for HTML
};

struct Notation {
  Encoding encoding = Encoding::cp437;
  Markup markup = Markup::none;
  Notation() = default;
  Notation(Encoding e, Markup m = Markup::none) : encoding(e), markup(m) {}
};

// The line's bytes as they stand in the document.
inline std::string_view raw_bytes(const TextLine& line) { return line.raw.empty() ? line.text : line.raw; }

// Where character `i` (0 to the text's length) begins in the bytes.
inline std::size_t raw_offset(const TextLine& line, std::size_t i) {
  return line.at.empty() ? i : static_cast<std::size_t>(line.at[i]);
}

// A text of a transcoded document (not code page 437) holding a
// FOREIGN_LETTER: no dictionary can hold it.
bool holds_foreign_letter(Encoding e, std::string_view text);

// The same for a line as read; quick for lines that were plain ASCII.
inline bool holds_foreign_letter(Encoding e, const TextLine& line) {
  return !line.raw.empty() && holds_foreign_letter(e, line.text);
}

// The bytes of `len` characters from `pos`.
std::string_view raw_span(const TextLine& line, std::size_t pos, std::size_t len);

// Fills the line from the document's bytes. Code page 437 is taken as it
// is; in UTF-8 every character becomes one byte (scan_byte; a base letter
// and a combining accent that the code page has together become that
// letter) and every invalid byte one STAND_IN; in Latin-1 every byte is
// its character.
void decode_line(Encoding e, std::string_view bytes, TextLine& line);

// The same for bytes that are in line.raw already and not plain ASCII.
void decode_raw(Encoding e, TextLine& line);

// Each character reference that the scanner reads in the decoded line (in
// its view, where it has one) becomes the character it stands for, which
// takes the place of the reference's first byte.
void decode_references(const Notation& n, TextLine& line);

// decode_line for bytes that are prose throughout: in markup, every
// character reference is the character it stands for.
void decode_prose(const Notation& n, std::string_view bytes, TextLine& line);

// The code page 437 character a reference to `cp` reads as in a document of
// encoding `e`, or -1 where it reads as the reference's own characters (a
// character without a code page 437 form, in a code page 437 document) or
// as nothing (-2: a soft hyphen, a joiner).
int reference_char(Encoding e, char32_t cp);

// `text` (code page 437) as the document's bytes, in place of the word
// `word` that stood there as `word_raw`: what the two share at the start
// and at the end keeps the word's own bytes; in between, each
// FOREIGN_LETTER and each apostrophe takes in turn the bytes the word's own
// had (a letter with no code page 437 form, a typographic apostrophe), and
// everything else is written in the encoding, or, in markup, as a character
// reference where the word wrote its letters so or the encoding has no form
// of one (and, in HTML and XML, '<', '>' and '&' always).
std::string encode_text(const Notation& n, std::string_view text, std::string_view word, std::string_view word_raw);

// Puts `text` in place of the `len` characters from `pos`, which read as
// `word` when the document had the bytes `word_raw` there (see encode_text).
// The rest of the line keeps its bytes, its characters and what the scanner
// reads of them.
void replace_text(const Notation& n, TextLine& line, std::size_t pos, std::size_t len, std::string_view text,
                  std::string_view word, std::string_view word_raw);
