#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The kinds of document the programs read, each with its own rules for
// which of its bytes are prose: plain text (all of it), LaTeX (the scanner's
// LaTeX rules), Markdown, HTML and XML (their markup is skipped).
enum class Format : std::uint8_t { text, latex, markdown, html, xml };

// The format a file's name implies: .tex and its family LaTeX, .md and its
// kin Markdown, .html and .htm HTML, .xml, .svg and the other XML names XML;
// `otherwise` for every other name (and for standard input, "-").
Format format_of_name(std::string_view name, Format otherwise = Format::text);

// How the programs choose a file's format: the one the user named (-mode),
// else LaTeX where the user asked for it (-t), else the one the file's name
// implies ("-" implies none), `unnamed` where it implies none, and text for
// LaTeX where the user asked for no LaTeX (-t-).
Format choose_format(std::string_view name, std::optional<Format> named, bool latex_on, bool latex_off,
                     Format unnamed);

// The format a name given by the user stands for ("md", "markdown", "html",
// "xml", "sgml", "tex", "latex", "text", "none", "plain", in any case);
// false for none of them.
bool parse_format(std::string_view name, Format& out);

// The format's own short name, as parse_format takes it back.
const char* format_name(Format f);

// The names parse_format takes, for messages: "text, tex, md, html or xml".
extern const char* const FORMAT_NAMES;
