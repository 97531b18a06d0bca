#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The kinds of document the programs read, each with its own rules for
// which of its bytes are prose: plain text (all of it), LaTeX (the scanner's
// LaTeX rules), Markdown, HTML and XML (their markup is skipped), manual
// pages (troff requests and escapes are skipped), mail and commit messages
// (headers, quotes, signatures and git's own lines are skipped), and source
// code, of which only comments and string literals are prose: the C family
// (C, C++, Objective-C, Java, C#, Go, Rust, Swift, Kotlin), JavaScript and
// TypeScript, CSS, Python, shell, Perl, Ruby, and the other languages of
// '#' comments (R, YAML, TOML, make, CMake).
enum class Format : std::uint8_t {
  text, latex, markdown, html, xml,
  man, mail, commit,
  c, js, css, python, shell, perl, ruby, script,
};

// Every format, in the order of the enumeration.
extern const Format ALL_FORMATS[16];

// Source code: only its comments and strings are prose.
inline bool is_code(Format f) { return f >= Format::c; }

// The format a file's name implies: its extension (.tex LaTeX, .md Markdown,
// .html HTML, .xml XML, .1 to .9 a manual page, .eml mail, .c, .py, .sh and
// the like code) or its whole name (COMMIT_EDITMSG, Makefile); `otherwise`
// for every other name (and for standard input, "-").
Format format_of_name(std::string_view name, Format otherwise = Format::text);

// Whether the name implies a format at all.
bool name_implies_format(std::string_view name);

// The format a document's first line shows, for a document whose name
// implies none: a troff request or comment (.TH, .Dd, .\") a manual page, a
// mail header (From:, Received:, "From " of a mailbox) mail, "#!" the
// script its interpreter runs; `otherwise` where it shows none.
Format format_of_first_line(std::string_view line, Format otherwise);

// How the programs choose a file's format: the one the user named (-mode),
// else LaTeX where the user asked for it (-t), else the one the file's name
// implies ("-" implies none), `unnamed` where it implies none, and text for
// LaTeX where the user asked for no LaTeX (-t-).
Format choose_format(std::string_view name, std::optional<Format> named, bool latex_on, bool latex_off,
                     Format unnamed);

// Whether the document's first line may decide its format: no option named
// one and its name implies none (format_of_first_line).
bool format_by_content(std::string_view name, std::optional<Format> named, bool latex_on);

// The format a name given by the user stands for ("md", "markdown", "html",
// "xml", "sgml", "tex", "latex", "text", "none", "plain", "man", "nroff",
// "mail", "email", "commit", "c", "ccpp", "python", "perl", "comment" ...,
// in any case); false for none of them.
bool parse_format(std::string_view name, Format& out);

// The format's own short name, as parse_format takes it back.
const char* format_name(Format f);

// The names parse_format takes, for messages: "text, tex, md, html, ...".
extern const char* const FORMAT_NAMES;
