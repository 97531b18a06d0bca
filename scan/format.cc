/*
 * Decides which format a document is read as, from the user's choice, the file's name or the
 * document's first line. Names are matched against constant tables by one linear search: whole
 * file names first, then manual page sections, then extensions. First lines are tested for an
 * interpreter, a troff request and a mail header, in that order. The choice by name and the test
 * whether the first line may decide are separate calls that hold no state, so a caller combines
 * them itself. Lookups report failure by their return value and leave the output format unset, so
 * it may be read only after success.
 */
#include "scan/format.h"

#include <strings.h>

#include <cstring>
#include <string>

namespace {

// One row of a lookup table. Several rows may share a format; where a format is turned back into a
// name, the row that comes first in its table wins.
struct Named {
  const char* name;
  Format format;
};

// File name extensions, compared in any case. Manual pages are named by
// their section, a digit and perhaps letters (see section_extension).
constexpr Named EXTENSIONS[] = {
    {"tex", Format::latex},      {"latex", Format::latex},     {"ltx", Format::latex},      {"dtx", Format::latex},
    {"sty", Format::latex},      {"cls", Format::latex},       {"md", Format::markdown},    {"markdown", Format::markdown},
    {"mdown", Format::markdown}, {"mkd", Format::markdown},    {"mkdn", Format::markdown},  {"mdwn", Format::markdown},
    {"mdtxt", Format::markdown}, {"mdtext", Format::markdown}, {"html", Format::html},      {"htm", Format::html},
    {"xhtml", Format::html},     {"xht", Format::html},        {"shtml", Format::html},     {"xml", Format::xml},
    {"svg", Format::xml},        {"xsl", Format::xml},         {"xslt", Format::xml},       {"docbook", Format::xml},
    {"dbk", Format::xml},        {"rss", Format::xml},         {"atom", Format::xml},       {"xsd", Format::xml},
    {"rdf", Format::xml},        {"opf", Format::xml},         {"ncx", Format::xml},        {"xlf", Format::xml},
    {"xliff", Format::xml},      {"plist", Format::xml},       {"kml", Format::xml},        {"gpx", Format::xml},
    {"man", Format::man},        {"mdoc", Format::man},        {"eml", Format::mail},       {"mbox", Format::mail},
    {"c", Format::c},            {"h", Format::c},             {"cc", Format::c},           {"cpp", Format::c},
    {"cxx", Format::c},          {"c++", Format::c},           {"hh", Format::c},           {"hpp", Format::c},
    {"hxx", Format::c},          {"h++", Format::c},           {"ipp", Format::c},          {"tcc", Format::c},
    {"inl", Format::c},          {"m", Format::c},             {"mm", Format::c},           {"java", Format::c},
    {"cs", Format::c},           {"go", Format::c},            {"rs", Format::c},           {"swift", Format::c},
    {"kt", Format::c},           {"kts", Format::c},           {"scala", Format::c},        {"dart", Format::c},
    {"groovy", Format::c},       {"gradle", Format::c},        {"proto", Format::c},        {"js", Format::js},
    {"mjs", Format::js},         {"cjs", Format::js},          {"jsx", Format::js},         {"ts", Format::js},
    {"tsx", Format::js},         {"mts", Format::js},          {"cts", Format::js},         {"css", Format::css},
    {"scss", Format::css},       {"less", Format::css},        {"py", Format::python},      {"pyw", Format::python},
    {"pyi", Format::python},     {"sh", Format::shell},        {"bash", Format::shell},     {"zsh", Format::shell},
    {"ksh", Format::shell},      {"bats", Format::shell},      {"pl", Format::perl},        {"pm", Format::perl},
    {"pod", Format::perl},       {"rb", Format::ruby},         {"rake", Format::ruby},      {"gemspec", Format::ruby},
    {"r", Format::script},       {"yaml", Format::script},     {"yml", Format::script},     {"toml", Format::script},
    {"mk", Format::script},      {"mak", Format::script},      {"cmake", Format::script},   {"awk", Format::script},
    {"tcl", Format::script},     {"dockerfile", Format::script},
};

// Whole file names, exact: git's messages, build files, shells' own files.
constexpr Named FILE_NAMES[] = {
    {"COMMIT_EDITMSG", Format::commit}, {"MERGE_MSG", Format::commit},     {"TAG_EDITMSG", Format::commit},
    {"SQUASH_MSG", Format::commit},     {"NOTES_EDITMSG", Format::commit}, {"PULLREQ_EDITMSG", Format::commit},
    {"EDIT_DESCRIPTION", Format::commit}, {"Makefile", Format::script},    {"makefile", Format::script},
    {"GNUmakefile", Format::script},    {"CMakeLists.txt", Format::script}, {"Dockerfile", Format::script},
    {"Containerfile", Format::script},  {"Rakefile", Format::ruby},        {"Gemfile", Format::ruby},
    {"Vagrantfile", Format::ruby},      {"PKGBUILD", Format::shell},       {".bashrc", Format::shell},
    {".bash_profile", Format::shell},   {".profile", Format::shell},       {".zshrc", Format::shell},
    {".kshrc", Format::shell},          {"configure.ac", Format::shell},
};

// What users and editors call the formats; the first of each is its own.
// Other checkers' names are among them: nroff, email, ccpp, perl, comment.
constexpr Named NAMES[] = {
    {"text", Format::text},       {"none", Format::text},      {"plain", Format::text},    {"txt", Format::text},
    {"url", Format::text},        {"tex", Format::latex},      {"latex", Format::latex},   {"md", Format::markdown},
    {"markdown", Format::markdown}, {"html", Format::html},    {"htm", Format::html},      {"xhtml", Format::html},
    {"xml", Format::xml},         {"sgml", Format::xml},       {"man", Format::man},       {"nroff", Format::man},
    {"troff", Format::man},       {"groff", Format::man},      {"mdoc", Format::man},      {"mail", Format::mail},
    {"email", Format::mail},      {"eml", Format::mail},       {"commit", Format::commit}, {"gitcommit", Format::commit},
    {"git-commit", Format::commit}, {"c", Format::c},          {"ccpp", Format::c},        {"cpp", Format::c},
    {"c++", Format::c},           {"java", Format::c},         {"js", Format::js},         {"javascript", Format::js},
    {"typescript", Format::js},   {"ts", Format::js},          {"css", Format::css},       {"python", Format::python},
    {"py", Format::python},       {"sh", Format::shell},       {"shell", Format::shell},   {"bash", Format::shell},
    {"perl", Format::perl},       {"ruby", Format::ruby},      {"rb", Format::ruby},       {"script", Format::script},
    {"comment", Format::script},  {"yaml", Format::script},    {"toml", Format::script},   {"make", Format::script},
    {"cmake", Format::script},    {"r", Format::script},
};

// The interpreters a "#!" line names, by the last part of their path, less
// a version ("python3.11", "perl5").
constexpr Named INTERPRETERS[] = {
    {"python", Format::python}, {"pypy", Format::python}, {"sh", Format::shell},     {"bash", Format::shell},
    {"dash", Format::shell},    {"zsh", Format::shell},   {"ksh", Format::shell},    {"mksh", Format::shell},
    {"ash", Format::shell},     {"busybox", Format::shell}, {"perl", Format::perl},  {"ruby", Format::ruby},
    {"node", Format::js},       {"nodejs", Format::js},   {"deno", Format::js},      {"bun", Format::js},
    {"Rscript", Format::script}, {"awk", Format::script}, {"gawk", Format::script},  {"mawk", Format::script},
    {"nawk", Format::script},   {"tclsh", Format::script}, {"make", Format::script},
};

// The header fields a mail begins with; any "X-..." field too.
constexpr const char* MAIL_FIELDS[] = {
    "Return-Path", "Received",    "Delivered-To",   "From",       "To",          "Cc",         "Subject",
    "Date",        "Message-ID",  "Message-Id",     "Reply-To",   "Sender",      "MIME-Version", "Content-Type",
    "In-Reply-To", "References",  "Envelope-To",    "Authentication-Results", "DKIM-Signature", "ARC-Seal",
    "Resent-From", "Resent-Date", "Organization",   "User-Agent",
};

// Returns at the first match and writes `out` only then. The C comparison functions need a
// terminated string, which is why callers holding a string_view copy it into a std::string before
// they call. The table size is deduced, so rows can be added without touching a count.
template <std::size_t N>
bool find_named(const Named (&table)[N], const char* name, Format& out, bool any_case) {
  for (const Named& e : table)
    if (any_case ? strcasecmp(name, e.name) == 0 : std::strcmp(name, e.name) == 0) {
      out = e.format;
      return true;
    }
  return false;
}

// A manual page's extension: its section, a digit from 1 to 9, with
// letters after it ("3p", "1ssl", "3pm").
bool section_extension(std::string_view ext) {
  // The empty test must come first, since ext[0] is read right after it. "3pm" passes, and so does
  // "1", whose remainder is empty; "10" fails because its second character is no letter.
  if (ext.empty() || ext[0] < '1' || ext[0] > '9') return false;
  for (char c : ext.substr(1))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

// Tries the most specific evidence first: the whole name, then the extension. `out` is written
// only when the result is true.
bool implied_format(std::string_view name, Format& out) {
  // The folder goes first, so that whole names compare equal and a dot in a folder is not taken
  // for the start of an extension: "src.d/Makefile" is looked up as "Makefile".
  std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // Case counts here, unlike for extensions. This must precede the extension test:
  // "CMakeLists.txt" has a format only as a whole name, as "txt" is not among the extensions.
  if (find_named(FILE_NAMES, std::string(name).c_str(), out, false)) return true;
  std::size_t dot = name.rfind('.');
  // A dot at position 0 marks a hidden file and not an extension, so ".md" implies nothing, while
  // ".bashrc" was already found as a whole name.
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string ext(name.substr(dot + 1));
  // Sections follow a pattern instead of being listed: "printf.3p" is a manual page without a row
  // for "3p".
  if (section_extension(ext)) {
    out = Format::man;
    return true;
  }
  return find_named(EXTENSIONS, ext.c_str(), out, true);
}

// substr stops at the end of `s`, so a string shorter than the prefix simply compares unequal.
bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The interpreter of a "#!" line, by name: "/usr/bin/env python3" names python.
bool interpreter_of(std::string_view line, Format& out) {
  // Relies on the caller having seen "#!" already; a shorter line would make this removal
  // undefined.
  line.remove_prefix(2);
  // Takes the next blank-separated word off the front of `line`. Where a search finds nothing, min
  // turns npos into the line's end, so a used-up line yields empty words however often it is
  // asked.
  auto word = [&] {
    const std::size_t from = std::min(line.find_first_not_of(" \t"), line.size());
    line.remove_prefix(from);
    const std::size_t to = std::min(line.find_first_of(" \t"), line.size());
    std::string_view w = line.substr(0, to);
    line.remove_prefix(to);
    return w;
  };
  std::string_view program = word();
  // With env the interpreter is a later word: "/usr/bin/env -S python3 -u" gives "-S", which the
  // loop passes over, then "python3". The loop ends on a line of options alone too, because the
  // empty word at the end does not start with "-".
  if (program.size() >= 4 && program.substr(program.size() - 4) == "/env") {
    program = word();
    while (starts_with(program, "-")) program = word();  // env -S and the like
  }
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so nothing is removed.
  program.remove_prefix(std::min(program.size(), program.rfind('/') + 1));
  // Digits and dots go from the end one at a time: "python3.11" becomes "python". A table row that
  // itself ended in a digit could therefore never match.
  while (!program.empty() && ((program.back() >= '0' && program.back() <= '9') || program.back() == '.'))
    program.remove_suffix(1);
  return find_named(INTERPRETERS, std::string(program).c_str(), out, false);
}

// The rest of a mailbox's "From " line: the sender, then the date, which
// begins with the day of the week ("From 1a2b3c Mon Sep 17 00:00:00 2001").
bool is_mbox_from(std::string_view rest) {
  // In "1a2b3c Mon Sep 17" the blank is at 6, and the four characters from 7 are "Mon ". Prose
  // such as "From here on" leaves "here on", whose second word is no day, so it is not taken for a
  // mailbox.
  const std::size_t blank = rest.find(' ');
  if (blank == 0 || blank == std::string_view::npos) return false;
  const std::string_view day = rest.substr(blank + 1, 4);
  for (std::string_view d : {"Mon ", "Tue ", "Wed ", "Thu ", "Fri ", "Sat ", "Sun "})
    if (day == d) return true;
  return false;
}

// "Field: value", of a field a mail begins with; or the "From " line that
// begins a message in a mailbox.
bool is_mail_header(std::string_view line) {
  // This line has no colon after its first word, so it is settled here by its date and never
  // reaches the field test.
  if (starts_with(line, "From ")) return is_mbox_from(line.substr(5));
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0 || (colon + 1 < line.size() && line[colon + 1] != ' ' && line[colon + 1] != '\t'))
    return false;
  const std::string field(line.substr(0, colon));
  // Extension fields are open-ended, so any name goes as long as something follows "X-" and the
  // field holds no blank, which would suggest prose.
  if (field.size() > 2 && strncasecmp(field.c_str(), "X-", 2) == 0)
    return field.find_first_of(" \t") == std::string::npos;
  // The whole field has to match, in any case: "subject: x" is a header, "The subject: x" is not.
  for (const char* f : MAIL_FIELDS)
    if (strcasecmp(field.c_str(), f) == 0) return true;
  return false;
}

// A troff request that opens a manual page, or a troff comment.
bool is_troff_start(std::string_view line) {
  // The comment marker may follow either troff control character, the dot or the apostrophe.
  if (starts_with(line, ".\\\"") || starts_with(line, "'\\\"")) return true;
  // The request must end there or be followed by a blank, so ".THx" is refused. Testing for size 3
  // first keeps line[3] within the line.
  for (std::string_view request : {".TH", ".Dd"})
    if (starts_with(line, request) && (line.size() == 3 || line[3] == ' ' || line[3] == '\t')) return true;
  return false;
}

}  // namespace

// The size is fixed here and in the header's declaration; a new format needs both raised as well
// as its own entry.
const Format ALL_FORMATS[16] = {Format::text, Format::latex, Format::markdown, Format::html,   Format::xml,
                                Format::man,  Format::mail,  Format::commit,   Format::c,      Format::js,
                                Format::css,  Format::python, Format::shell,   Format::perl,   Format::ruby,
                                Format::script};

// Written out by hand: these are the first names of each format in NAMES, in the order of
// ALL_FORMATS, and have to be kept in step with both.
const char* const FORMAT_NAMES =
    "text, tex, md, html, xml, man, mail, commit, c, js, css, python, sh, perl, ruby or script";

// `f` starts without a value and is read only when the lookup succeeded.
Format format_of_name(std::string_view name, Format otherwise) {
  Format f;
  return implied_format(name, f) ? f : otherwise;
}

// Differs from comparing format_of_name with text: "notes.txt" gives text there only as the
// default, and false here, so its first line may still decide.
bool name_implies_format(std::string_view name) {
  Format f;
  return implied_format(name, f);
}

// The tests look at the very start of the line, so the three bytes of the mark must go first. A
// "#!" line is decided by its interpreter alone: an unknown one gives `otherwise` without trying
// the tests below.
Format format_of_first_line(std::string_view line, Format otherwise) {
  if (starts_with(line, "\xEF\xBB\xBF")) line.remove_prefix(3);  // a byte order mark
  Format f;
  if (starts_with(line, "#!")) return interpreter_of(line, f) ? f : otherwise;
  if (is_troff_start(line)) return Format::man;
  if (is_mail_header(line)) return Format::mail;
  return otherwise;
}

// The order of the tests is the precedence. `latex_off` acts only on what the name or `unnamed`
// gave: "a.tex" becomes text and "a.md" stays Markdown, while a format named as LaTeX, or
// `latex_on`, has returned before.
Format choose_format(std::string_view name, std::optional<Format> named, bool latex_on, bool latex_off,
                     Format unnamed) {
  if (named) return *named;
  if (latex_on) return Format::latex;
  Format f = name == "-" ? unnamed : format_of_name(name, unnamed);
  return latex_off && f == Format::latex ? Format::text : f;
}

// Uses the same precedence as choose_format: a named format or `latex_on` closes the question.
// `latex_off` plays no part, since it picks no format by itself.
bool format_by_content(std::string_view name, std::optional<Format> named, bool latex_on) {
  return !named && !latex_on && (name == "-" || !name_implies_format(name));
}

// `out` keeps its value when the name is unknown, so a caller can leave a default in it.
bool parse_format(std::string_view name, Format& out) {
  return find_named(NAMES, std::string(name).c_str(), out, true);
}

// The first row with the format wins, so the order of NAMES matters: LaTeX gives "tex" because
// that row stands before "latex". Each name returned is a row of the table and so parses back to
// the same format.
const char* format_name(Format f) {
  for (const Named& e : NAMES)
    if (e.format == f) return e.name;
  return "text";
}
