#include "scan/tex_define.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

using S = DefiningSyntax;

constexpr Defining DEFINING[] = {
    {"newcommand", S::newcommand},
    {"renewcommand", S::newcommand},
    {"providecommand", S::newcommand, true, true},
    {"DeclareRobustCommand", S::newcommand},
    {"CheckCommand", S::newcommand, false},
    {"newrobustcmd", S::newcommand},
    {"renewrobustcmd", S::newcommand},
    {"providerobustcmd", S::newcommand, true, true},
    {"NewDocumentCommand", S::document_command},
    {"RenewDocumentCommand", S::document_command},
    {"ProvideDocumentCommand", S::document_command, true, true},
    {"DeclareDocumentCommand", S::document_command},
    {"NewExpandableDocumentCommand", S::document_command},
    {"RenewExpandableDocumentCommand", S::document_command},
    {"ProvideExpandableDocumentCommand", S::document_command, true, true},
    {"DeclareExpandableDocumentCommand", S::document_command},
    {"def", S::def},
    {"gdef", S::def},
    {"edef", S::def},
    {"xdef", S::def},
    {"let", S::let},
    {"NewCommandCopy", S::copy},
    {"RenewCommandCopy", S::copy},
    {"DeclareCommandCopy", S::copy},
    {"newenvironment", S::environment, false},
    {"renewenvironment", S::environment, false},
    {"NewDocumentEnvironment", S::document_environment, false},
    {"RenewDocumentEnvironment", S::document_environment, false},
    {"ProvideDocumentEnvironment", S::document_environment, false},
    {"DeclareDocumentEnvironment", S::document_environment, false},
};

// A definition's body as it is read, to find which of the command's
// parameters stand in code. Groups deeper than the mask holds take the code
// of the deepest it holds.
struct Body {
  std::uint16_t depth = 0;        // groups open, the body's own included
  std::uint32_t code = 0;         // bit d: the group open at depth d is code
  std::uint8_t pending = 0;       // braced arguments still to come of the command before, that are code
  std::uint16_t pending_depth = 0;
  bool in_options = false;        // in the bracketed options of that command
  std::uint8_t braced[10] = {};   // parameter k's place among the braced arguments; 0: none
  std::uint8_t verbatim = 0;      // the parameter read verbatim before any braced one; 0: none
  std::uint16_t code_params = 0;  // bit k: parameter k stands in code
};

bool is_space_char(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_letter(char c) { return is_ascii_letter(static_cast<unsigned char>(c)); }

void skip_blanks(const char* text, int& pos) {
  while (is_space_char(text[pos])) ++pos;
}

bool names(const char* name, int len, const char* what) {
  return static_cast<int>(std::strlen(what)) == len && std::memcmp(name, what, len) == 0;
}

// A command at text[pos] (on its backslash), its name put in `name`; false
// where there is none.
bool read_command(const char* text, int& pos, std::string_view& name) {
  if (text[pos] != '\\' || !text[pos + 1]) return false;
  const int len = command_name_length(text + pos + 1);
  name = std::string_view(text + pos + 1, len ? len : 1);
  pos += 1 + static_cast<int>(name.size());
  return true;
}

// The name a definition defines: \name, or {\name} with blanks around it.
bool read_defined_name(const char* text, int& pos, std::string_view& name) {
  skip_blanks(text, pos);
  if (text[pos] != '{') return read_command(text, pos, name);
  int at = pos + 1;
  skip_blanks(text, at);
  if (!read_command(text, at, name)) return false;
  skip_blanks(text, at);
  if (text[at] != '}') return false;
  pos = at + 1;
  return true;
}

// Over a group from its opening `open` to the matching `close`, braces
// nesting inside, within the line; false where it does not close there.
bool skip_balanced(const char* text, int& pos, char open, char close) {
  int depth = 0, braces = 0;
  for (int p = pos; text[p]; ++p) {
    const char c = text[p];
    if (c == '\\' && text[p + 1]) {
      ++p;
      continue;
    }
    if (c == '%') return false;
    braces += c == '{' ? 1 : c == '}' ? -1 : 0;
    if (c == open && (open != '[' || braces == 0)) ++depth;
    if (c == close && (close != ']' || braces == 0) && --depth == 0) {
      pos = p + 1;
      return true;
    }
  }
  return false;
}

// One token of an argument specification: a character or a command.
void skip_token(const char* text, int& pos) {
  std::string_view name;
  if (!read_command(text, pos, name) && text[pos]) ++pos;
}

// The tokens of the group at text[pos] (after blanks), which is passed
// over: the embellishments of an e or E argument; at least one.
int embellishments(const char* text, int& pos) {
  skip_blanks(text, pos);
  const int from = pos;
  if (text[pos] != '{' || !skip_balanced(text, pos, '{', '}')) return 1;
  int tokens = 0;
  for (int q = from + 1;; ++tokens) {
    skip_blanks(text, q);
    if (q >= pos - 1) break;
    skip_token(text, q);
  }
  return tokens ? tokens : 1;
}

// The optional default of \newcommand's first parameter, and what the
// parameters are: [n][default].
void read_parameter_count(const char* text, int& pos, Body& b) {
  skip_blanks(text, pos);
  int count = 0;
  if (text[pos] == '[' && text[pos + 1] >= '1' && text[pos + 1] <= '9' && text[pos + 2] == ']') {
    count = text[pos + 1] - '0';
    pos += 3;
  }
  skip_blanks(text, pos);
  const bool optional_first = count > 0 && text[pos] == '[' && skip_balanced(text, pos, '[', ']');
  for (int k = 1; k <= count; ++k) b.braced[k] = static_cast<std::uint8_t>(optional_first ? k - 1 : k);
}

// The parameters an argument specification of \NewDocumentCommand gives,
// within the braces at text[pos]: each m is a braced argument, v one read
// verbatim; the rest are optional or delimited arguments.
void read_argument_spec(const char* text, int& pos, Body& b) {
  skip_blanks(text, pos);
  int end = pos;
  if (text[pos] != '{' || !skip_balanced(text, end, '{', '}')) return;
  int k = 0, braced = 0;
  for (int p = pos + 1; p < end - 1 && k < 9;) {
    const char c = text[p++];
    if (is_space_char(c) || c == '+' || c == '!') continue;
    if (c == '>' || c == '=') {  // a processor or a key, before the argument it belongs to
      skip_blanks(text, p);
      if (text[p] == '{') skip_balanced(text, p, '{', '}');
      continue;
    }
    ++k;
    if (c == 'm') b.braced[k] = static_cast<std::uint8_t>(++braced);
    if (c == 'v' && braced == 0 && !b.verbatim) b.verbatim = static_cast<std::uint8_t>(k);
    if (c == 'r' || c == 'R' || c == 'd' || c == 'D') skip_token(text, p), skip_token(text, p);
    if (c == 't') skip_token(text, p);
    if (c == 'e' || c == 'E') k += embellishments(text, p) - 1;  // one parameter for each
    if (c == 'R' || c == 'D' || c == 'O' || c == 'E') {  // and a default in braces
      skip_blanks(text, p);
      if (text[p] == '{') skip_balanced(text, p, '{', '}');
    }
  }
  pos = end;
}

// A \def's parameter text, up to its body: a parameter straight before
// another or before the body is an undelimited, braced argument.
void read_parameter_text(const char* text, int& pos, Body& b) {
  int braced = 0;
  while (text[pos] && text[pos] != '{' && text[pos] != '%') {
    std::string_view name;
    if (read_command(text, pos, name)) continue;  // a backslash that ends the line is passed below
    if (text[pos] == '#' && text[pos + 1] >= '1' && text[pos + 1] <= '9') {
      const int k = text[pos + 1] - '0';
      pos += 2;
      if (text[pos] == '#' || text[pos] == '{') b.braced[k] = static_cast<std::uint8_t>(++braced);
      continue;
    }
    ++pos;
  }
}

// \let\name=\other and \NewCommandCopy: the name takes what the other does.
void read_copy(ScanContext& sc, const char* text, int& pos, TexState& state, std::string_view name) {
  skip_blanks(text, pos);
  if (text[pos] == '=') ++pos;
  std::string_view other;
  if (!read_defined_name(text, pos, other)) return;
  if (sc.definitions && (is_letter(name[0]) || name[0] == '@'))
    add_definition(*sc.definitions, state.defined, name,
                   argument_use(sc, state, other.data(), static_cast<int>(other.size())));
}

constexpr int CODE_BITS = 32;

bool code_at(const Body& b, int depth) { return (b.code >> (depth < CODE_BITS ? depth : CODE_BITS - 1)) & 1u; }

void set_code(Body& b, int depth, bool code) {
  if (depth >= CODE_BITS) return;
  b.code = code ? b.code | (1u << depth) : b.code & ~(1u << depth);
}

// Whether the command before takes what comes here as one of its code
// arguments; if so it is taken.
bool takes_code_argument(Body& b) {
  if (!b.pending || b.depth != b.pending_depth || b.in_options) return false;
  --b.pending;
  return true;
}

void open_group(Body& b) {
  const bool code = takes_code_argument(b) || code_at(b, b.depth);
  if (b.depth < UINT16_MAX) ++b.depth;
  set_code(b, b.depth, code);
}

// True when it closes the body.
bool close_group(Body& b) {
  if (b.depth <= 1) return true;
  set_code(b, b.depth, false);
  --b.depth;
  if (b.pending_depth > b.depth) b.pending = 0, b.in_options = false;
  return false;
}

void parameter(Body& b, const char* text, int& p) {
  const char k = text[p + 1];
  if (k == '#') {  // a parameter of a definition inside this one
    p += 2;
    return;
  }
  ++p;
  if (k < '1' || k > '9') return;
  ++p;
  const bool taken = takes_code_argument(b);
  if (taken || code_at(b, b.depth)) b.code_params |= static_cast<std::uint16_t>(1u << (k - '0'));
}

// Verbatim text after a command that takes it: braced, it is a code group;
// between two equal characters, every parameter in it is code.
void verbatim_argument(Body& b, const char* text, int& p, bool verb) {
  if (text[p] == '*') ++p;
  if (!verb) {
    skip_blanks(text, p);
    if (text[p] == '[') skip_balanced(text, p, '[', ']');
    skip_blanks(text, p);
    if (text[p] == '{') {
      b.pending = 1, b.pending_depth = b.depth, b.in_options = false;
      return;
    }
  }
  const char delimiter = text[p];
  if (!delimiter || is_letter(delimiter) || is_space_char(delimiter)) return;
  for (++p; text[p] && text[p] != delimiter; ++p)
    if (text[p] == '#' && text[p + 1] >= '1' && text[p + 1] <= '9')
      b.code_params |= static_cast<std::uint16_t>(1u << (text[p + 1] - '0'));
  if (text[p]) ++p;
}

void command(const ScanContext& sc, const TexState& state, Body& b, const char* text, int& p) {
  std::string_view name;
  if (!read_command(text, p, name)) {  // a backslash that ends the line
    ++p;
    return;
  }
  takes_code_argument(b);  // the command itself is the argument of the one before
  if (name.size() == 1 && !is_letter(name[0]) && name[0] != '@') return;  // \{, \#, \\: one character
  const ArgumentUse use = argument_use(sc, state, name.data(), static_cast<int>(name.size()));
  if (use.declaration) set_code(b, b.depth, true);
  if (use.verbatim) return verbatim_argument(b, text, p, name == "verb");
  b.pending = use.skipped, b.pending_depth = b.depth, b.in_options = false;
}

// One line of a body from text[p], its opening brace included where it
// stands there: true when the body closed, `p` after it.
bool body_line(const ScanContext& sc, const TexState& state, Body& b, const char* text, int& p) {
  while (text[p]) {
    const char c = text[p];
    if (c == '%') break;
    if (c == '\\') {
      command(sc, state, b, text, p);
      continue;
    }
    if (c == '#') {
      parameter(b, text, p);
      continue;
    }
    ++p;
    if (c == '{') open_group(b);
    else if (c == '}' && close_group(b)) return true;
    else if (c == '[' && b.pending && b.depth == b.pending_depth) b.in_options = true;
    else if (c == ']' && b.in_options && b.depth == b.pending_depth) b.in_options = false;
    else if (!is_space_char(c)) takes_code_argument(b);  // a character, as the argument of the command before
  }
  p += static_cast<int>(std::strlen(text + p));
  return false;
}

// A definition being read: the scan's line and place, which follow it into
// the lines its body runs into, the defining command and the line it stood
// on (for notices).
struct Reading {
  ScanContext& sc;
  WordScan& w;
  std::string& line;
  int& pos;
  const Defining& d;
  std::uint32_t from;
  bool stopped = false;  // at the end of the input or a blank line
};

// Over blanks, comments and line ends to what comes next; false at the end
// of the input or at a blank line, where the scan goes on.
bool next_part(Reading& r) {
  while (!r.stopped) {
    skip_blanks(r.line.c_str(), r.pos);
    const char c = r.line[static_cast<std::size_t>(r.pos)];
    if (c && c != '%') return true;
    r.stopped = !fetch_line(r.sc, r.w, r.line);
    if (r.stopped) break;
    r.pos = 0;
    r.stopped = is_blank(r.line.c_str());
  }
  return false;
}

// A body from its opening brace (after blanks, here or on a following
// line) to its closing one, on through the lines it runs into: true when it
// closed, the scan going on after it.
bool read_body(Reading& r, const TexState& state, Body& b) {
  if (!next_part(r) || r.line[static_cast<std::size_t>(r.pos)] != '{') return false;
  for (;;) {
    if (body_line(r.sc, state, b, r.line.c_str(), r.pos)) return true;
    const bool more = fetch_line(r.sc, r.w, r.line);
    if (more) r.pos = 0;  // at the end of the input the scan goes on at the end of the last line
    if (!more || is_blank(r.line.c_str())) {
      unclosed_argument_notice(r.sc, r.d.name, static_cast<int>(std::strlen(r.d.name)), r.from, !more);
      return false;
    }
  }
}

// The body has closed: its command skips the braced arguments, from the
// first, that stand in code, or takes its first verbatim.
ArgumentUse use_of(const Body& b) {
  ArgumentUse use;
  auto is_code = [&](int k) { return (b.code_params >> k) & 1u; };
  if (b.verbatim && is_code(b.verbatim)) use.verbatim = true;
  for (int place = 1; !use.verbatim && place <= 9; ++place) {
    int k = 1;
    while (k <= 9 && b.braced[k] != place) ++k;
    if (k > 9 || !is_code(k)) break;
    ++use.skipped;
  }
  return use;
}

void read_environment(Reading& r, const TexState& state) {
  const char* text = r.line.c_str();
  if (text[r.pos] == '*') ++r.pos;
  skip_blanks(text, r.pos);
  if (text[r.pos] != '{' || !skip_balanced(text, r.pos, '{', '}') || !next_part(r)) return;
  Body b;
  text = r.line.c_str();
  if (r.d.syntax == S::environment) read_parameter_count(text, r.pos, b);
  else read_argument_spec(text, r.pos, b);
  Body begin = b, end = b;
  if (read_body(r, state, begin)) read_body(r, state, end);
}

}  // namespace

const Defining* defining_command(const char* name, int len) {
  if (len < 3 || len > 32) return nullptr;
  for (const Defining& d : DEFINING)
    if (names(name, len, d.name)) return &d;
  return nullptr;
}

void read_definition(ScanContext& sc, WordScan& w, std::string& line, int& pos, TexState& state, const Defining& d) {
  Reading r{sc, w, line, pos, d, sc.line};
  if (d.syntax == S::environment || d.syntax == S::document_environment) return read_environment(r, state);
  const char* text = line.c_str();
  if (text[pos] == '*') ++pos;
  std::string_view found;
  if (!read_defined_name(text, pos, found)) return;
  if (d.syntax == S::let || d.syntax == S::copy) return read_copy(sc, text, pos, state, found);
  char name[41];  // the line is replaced where the body runs on
  std::snprintf(name, sizeof name, "%.*s", static_cast<int>(found.size()), found.data());
  Body b;
  if (d.syntax == S::def) read_parameter_text(text, pos, b);
  if (d.syntax == S::newcommand && next_part(r)) read_parameter_count(line.c_str(), pos, b);
  if (d.syntax == S::document_command && next_part(r)) read_argument_spec(line.c_str(), pos, b);
  if (!read_body(r, state, b) || !d.learns || !sc.definitions) return;
  if (d.provide && find_definition(*sc.definitions, state.defined, name)) return;
  add_definition(*sc.definitions, state.defined, name, use_of(b));
}

namespace {

// Typewriter and verbatim text, known whatever kavtex.cfg says.
ArgumentUse builtin_use(const char* name, int len) {
  ArgumentUse use;
  if (names(name, len, "texttt")) use.skipped = 1;
  use.verbatim = names(name, len, "verb") || names(name, len, "url") || names(name, len, "path");
  use.declaration = names(name, len, "ttfamily") || names(name, len, "tt");
  return use;
}

}  // namespace

ArgumentUse argument_use(const ScanContext& sc, const TexState& state, const char* name, int len) {
  if (ArgumentUse use = builtin_use(name, len); use.any()) return use;
  ArgumentUse use;
  if (defining_command(name, len)) return use;
  if (is_verbatim_command(*sc.commands, name, len)) {
    use.verbatim = true;
    return use;
  }
  if (const std::string* entry = find_tex_command(*sc.commands, name, len)) {
    use.skipped = static_cast<std::uint8_t>((*entry)[0] == '0' ? 1 : (*entry)[0] - '0');
    return use;
  }
  const std::string_view n(name, static_cast<std::size_t>(len));
  if (const DefinedCommand* d = sc.definitions ? find_definition(*sc.definitions, state.defined, n) : nullptr)
    return d->use;
  return use;
}
