#include "scan/tex_scan.h"

#include <cstdio>
#include <cstring>

#include "base/char_class.h"
#include "scan/tex_define.h"
#include "word/legitimacy.h"
#include "word/tex_letters.h"

namespace {

// LaTeX's own display math and the amsmath environments.
const char* const MATH_ENVIRONMENTS[] = {"math",     "displaymath", "equation", "equation*", "eqnarray",
                                         "eqnarray*", "align",      "align*",   "alignat",   "alignat*",
                                         "flalign",  "flalign*",    "gather",   "gather*",   "multline",
                                         "multline*"};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool is_letter(char c) { return is_ascii_letter(static_cast<unsigned char>(c)); }

bool is_name(const char* name, int len, const char* what) {
  return static_cast<int>(std::strlen(what)) == len && std::memcmp(name, what, len) == 0;
}

void notify(ScanContext& sc, std::uint32_t line, const char* text) {
  if (sc.notice) sc.notice(sc.notice_context, line, text);
}

// What opened the region that `skip_until` closes, as the user wrote it.
void opener_of(const char* skip_until, char* out, int size) {
  if (!std::strncmp(skip_until, "\\end{", 5))
    std::snprintf(out, size, "\\begin{%s", skip_until + 5);
  else if (!std::strcmp(skip_until, "\\)") || !std::strcmp(skip_until, "\\]"))
    std::snprintf(out, size, "\\%c", skip_until[1] == ')' ? '(' : '[');
  else
    std::snprintf(out, size, "%s", skip_until);
}

void open_region(const ScanContext& sc, TexState& state, const char* until, bool verbatim) {
  std::snprintf(state.skip_until, sizeof state.skip_until, "%s", until);
  state.verbatim = verbatim;
  state.opened_line = sc.line;
}

struct ArgumentPlan {
  const char* name = "";         // of the command, for notices
  int name_len = 0;
  int count = 0;
  bool optional = false;        // a bracketed argument may follow (table, figure)
  const char* math = nullptr;   // a math environment: its region opens afterwards
  char verbatim[41] = "";       // a verbatim environment: its region opens afterwards
};

// Reads the environment name of a begin command whose name ends at text[at].
void plan_begin(const ScanContext& sc, const char* text, int at, ArgumentPlan& plan) {
  if (!text[at]) return;
  char env[41];
  int e = 0;
  for (int p = at + 1; e < 40 && text[p] && text[p] != '}'; ++p) env[e++] = text[p];
  env[e] = 0;
  if (!std::strcmp(env, "array") || !std::strcmp(env, "tabular")) plan.count = 2;
  if (!std::strcmp(env, "table") || !std::strcmp(env, "figure")) plan.count = 1, plan.optional = true;
  if (sc.settings.math_ignore)
    for (const char* m : MATH_ENVIRONMENTS)
      if (!std::strcmp(env, m)) plan.math = m;
  if (is_verbatim_environment(*sc.commands, env)) std::memcpy(plan.verbatim, env, e + 1);
}

void argument_notice(ScanContext& sc, const ArgumentPlan& plan, std::uint32_t from, bool at_end) {
  unclosed_argument_notice(sc, plan.name, plan.name_len, from, at_end);
}

bool is_name_char(char c) { return is_letter(c) || c == '@'; }

// One character of bracketed options: brackets nest, and a bracket inside
// braces is text.
void step_options(char ch, bool escape, int& options, int& braces) {
  if (escape) return;
  if (ch == '{') ++braces;
  if (ch == '}') --braces;
  if (braces <= 0 && ch == '[') ++options;
  if (braces <= 0 && ch == ']') --options;
  if (options == 0) braces = 0;
}

// Skips the braced arguments from text[pos], on into following lines, up to
// a blank line (a paragraph ends any argument worth skipping).
void skip_arguments(ScanContext& sc, WordScan& w, std::string& line, int& pos, const ArgumentPlan& plan) {
  int depth = 0, skipped = 0;
  int options = 0, braced_options = 0;  // brackets, and braces inside them, open before an argument
  bool opened = false, escape = false;
  std::uint32_t from = sc.line;
  const char* text = line.c_str();
  for (;;) {
    char ch = text[pos];
    if (ch == 0 || ch == '\r' || ch == '\n' || (ch == '%' && !escape)) {
      if (!fetch_line(sc, w, line)) {
        argument_notice(sc, plan, from, true);
        return;
      }
      text = line.c_str();
      pos = 0;
      escape = false;
      if (is_blank(text)) {
        argument_notice(sc, plan, from, false);
        return;
      }
      continue;
    }
    if (!opened && depth == 0 && (options > 0 || (ch == '[' && !escape))) {
      // Options before an argument (\cite[\S 2]{key}) are no argument, whatever they hold.
      step_options(ch, escape, options, braced_options);
      escape = ch == '\\' && !escape;
      ++pos;
      continue;
    }
    if (!escape && ch == '{') opened = true, ++depth;
    if (!escape && ch == '}') --depth;
    if (!opened && depth == 0 && ch == '\\' && text[pos + 1]) {
      // A command in place of an argument, as in \label\here, is one.
      pos += 2;
      while (is_name_char(text[pos - 1]) && is_name_char(text[pos])) ++pos;
      ++skipped;
      ch = 0;  // nothing escaped after it
    } else {
      if (opened && depth == 0) opened = false, ++skipped;
      ++pos;
    }
    if (skipped >= plan.count) {
      if (plan.optional && text[pos] == '[') {
        while (text[pos] && text[pos] != ']' && text[pos] != '\n') ++pos;
        if (text[pos] == ']') ++pos;
      }
      return;
    }
    escape = ch == '\\' && !escape;
  }
}

// The commands whose argument is prose inside math.
const char* const TEXT_IN_MATH[] = {"text",   "intertext", "shortintertext", "mbox",   "textrm", "textnormal",
                                    "textup", "textit",    "textbf",         "textsl", "textsf"};

// A command at text[pos] (after its backslash) inside math whose braced
// argument is prose, as \text{...}: the math waits until the argument
// closes. Prose inside math inside prose inside math stays math.
bool opens_text_in_math(const ScanContext& sc, const char* text, int& pos, TexState& state) {
  if (!sc.settings.math_ignore || state.math_after[0] || !is_letter(text[pos])) return false;
  const int nl = command_name_length(text + pos);
  int at = pos + nl;
  while (text[at] == ' ' || text[at] == '\t') ++at;
  if (text[at] != '{') return false;
  bool prose = false;
  for (const char* t : TEXT_IN_MATH) prose |= is_name(text + pos, nl, t);
  if (!prose) return false;
  std::memcpy(state.math_after, state.skip_until, sizeof state.math_after);
  state.math_line = state.opened_line;
  state.skip_until[0] = 0;
  state.text_depth = 1;
  pos = at + 1;
  return true;
}

// An optional star and bracketed options on the same line, as verbatim
// commands take them before their argument.
void skip_star_and_options(const char* text, int& pos) {
  if (text[pos] == '*') ++pos;
  if (text[pos] != '[') return;
  while (text[pos] && text[pos] != ']') ++pos;
  if (text[pos] == ']') ++pos;
}

// Verbatim text from text[pos] to the next `delimiter` on the line, or to
// the end of the line when there is none.
void skip_to_delimiter(const char* text, int& pos, char delimiter) {
  const char* end = std::strchr(text + pos, delimiter);
  pos = end ? static_cast<int>(end - text) + 1 : static_cast<int>(std::strlen(text));
}

void skip_blanks(const char* text, int& pos) {
  while (text[pos] == ' ' || text[pos] == '\t') ++pos;
}

// \verb and \verb*: any character but a letter delimits the text.
void skip_verb(const char* text, int& pos) {
  if (text[pos] == '*') ++pos;
  skip_blanks(text, pos);
  char delimiter = text[pos];
  if (!delimiter) return;
  ++pos;
  skip_to_delimiter(text, pos, delimiter);
}

// The argument of a verbatim command (\lstinline, \url): in braces, which
// nest, or between two equal characters, within the line. Blanks before it
// go, as TeX skips them after a command's name (\url {x}).
void skip_verbatim_argument(const char* text, int& pos) {
  skip_blanks(text, pos);
  skip_star_and_options(text, pos);
  skip_blanks(text, pos);
  char delimiter = text[pos];
  if (!delimiter || is_letter(delimiter) || is_space(delimiter)) return;
  ++pos;
  if (delimiter != '{') {
    skip_to_delimiter(text, pos, delimiter);
    return;
  }
  for (int depth = 1; text[pos] && depth > 0; ++pos) depth += text[pos] == '{' ? 1 : text[pos] == '}' ? -1 : 0;
}

// \MakeShortVerb{\|} and its kin make or unmake a short verbatim character.
bool short_verb_declaration(const char* name, int len, const char* text, int& pos, TexState& state) {
  bool make = is_name(name, len, "MakeShortVerb") || is_name(name, len, "DefineShortVerb");
  if (!make && !is_name(name, len, "DeleteShortVerb") && !is_name(name, len, "UndefineShortVerb")) return false;
  skip_star_and_options(text, pos);
  bool braced = text[pos] == '{';
  int at = pos + (braced ? 1 : 0);
  if (text[at] != '\\' || !text[at + 1] || is_letter(text[at + 1]) || (braced && text[at + 2] != '}')) return true;
  char c = text[at + 1];
  pos = at + (braced ? 3 : 2);
  char* s = state.short_verb;
  char* found = std::strchr(s, c);
  if (make && !found && std::strlen(s) < SHORT_VERB_MAX) std::strncat(s, &c, 1);
  if (!make && found) std::memmove(found, found + 1, std::strlen(found));
  return true;
}

// A command the document defined, with the arguments its definition puts
// into code.
bool skip_defined_arguments(ScanContext& sc, WordScan& w, std::string& line, int& pos, const TexState& state,
                            ArgumentPlan& plan) {
  const DefinedCommand* d =
      sc.definitions ? find_definition(*sc.definitions, state.defined, {plan.name, static_cast<std::size_t>(plan.name_len)})
                     : nullptr;
  if (!d) return true;
  const ArgumentUse use = d->use;  // the table may grow while the arguments are skipped
  if (use.verbatim) skip_verbatim_argument(line.c_str(), pos);
  plan.count = use.skipped;
  if (use.skipped) skip_arguments(sc, w, line, pos, plan);
  return true;
}

// The command after a backslash, with the scan position on its first
// character. True when the word ends; otherwise `consumed` characters and
// `amount` of markup belong to the word.
bool skip_tex_command(ScanContext& sc, WordScan& w, std::string& line, int& pos, TexState& state, int& consumed,
                      int& amount) {
  const char* text = line.c_str();
  TexLetter letter = tex_letter_at(text + pos - 1);
  if (letter.length) {
    consumed = letter.length - 1;
    amount = letter.length - letter.letters;
    pos += consumed;
    return false;
  }
  const int nl = command_name_length(text + pos);
  if (nl == 0) {
    ++pos;  // \\ or an escaped special character: never a comment or math
    return true;
  }
  const char* name = text + pos;
  pos += nl;
  if (is_name(name, nl, "verb")) {
    skip_verb(text, pos);
    return true;
  }
  if (short_verb_declaration(name, nl, text, pos, state)) return true;
  if (const Defining* d = defining_command(name, nl)) {
    read_definition(sc, w, line, pos, state, *d);
    return true;
  }
  if (is_verbatim_command(*sc.commands, name, nl)) {
    skip_verbatim_argument(text, pos);
    return true;
  }
  char name_copy[41];  // the line may be replaced while the arguments are skipped
  std::memcpy(name_copy, name, nl);
  ArgumentPlan plan;
  plan.name = name_copy;
  plan.name_len = nl;
  const std::string* entry = find_tex_command(*sc.commands, name, nl);
  if (!entry) return skip_defined_arguments(sc, w, line, pos, state, plan);
  plan.count = (*entry)[0] - '0';
  if (entry == &sc.commands->entries[0]) plan_begin(sc, text, pos, plan);
  if (plan.count == 0) {
    if (is_space(text[pos])) {
      while (is_space(text[pos])) ++pos;
      while (text[pos] && !is_space(text[pos]) && text[pos] != '\\' && text[pos] != '%') ++pos;
      return true;
    }
    plan.count = 1;
  }
  skip_arguments(sc, w, line, pos, plan);
  char until[SKIP_MAX + 1];
  if (plan.math || plan.verbatim[0]) {
    std::snprintf(until, sizeof until, "\\end{%s}", plan.math ? plan.math : plan.verbatim);
    open_region(sc, state, until, !plan.math);
  }
  return true;
}

}  // namespace

bool fetch_line(ScanContext& sc, WordScan& w, std::string& line) {
  const std::uint32_t before = sc.line;  // a fetcher may number the line itself, as the document reader does
  if (!sc.fetch || !sc.fetch(sc.fetch_context, line)) return false;
  sc.line = before + 1;
  ++w.fetched;
  return true;
}

bool is_blank(const char* text) {
  while (is_space(*text)) ++text;
  return *text == 0;
}

void unclosed_argument_notice(ScanContext& sc, const char* name, int len, std::uint32_t from, bool at_end) {
  char text[120];
  if (at_end)
    std::snprintf(text, sizeof text, "unclosed argument of \"\\%.*s\" runs to the end of the file", len, name);
  else
    std::snprintf(text, sizeof text, "unclosed argument of \"\\%.*s\" of line %lu ends at a blank line", len, name,
                  static_cast<unsigned long>(from));
  notify(sc, at_end ? from : sc.line, text);
}

char* markup_lookup_form(WordScan& w, char (&buf)[WORD_STORE + 1], int& len) {
  tex_lookup_form(w.word, buf);
  len = static_cast<int>(std::strlen(buf));
  return buf;
}

void start_tex_state(TexState& state, const TexCommands& commands, DefinitionsSeen seen) {
  state = TexState{};
  std::snprintf(state.short_verb, sizeof state.short_verb, "%s", commands.short_verb.c_str());
  state.defined = seen;
}

bool same_tex_state(const TexState& a, const TexState& b) {
  return std::strcmp(a.skip_until, b.skip_until) == 0 && a.verbatim == b.verbatim &&
         std::strcmp(a.short_verb, b.short_verb) == 0 && std::strcmp(a.math_after, b.math_after) == 0 &&
         a.text_depth == b.text_depth && a.defined == b.defined;
}

void resume_at_word(TexState& state, const TexState& at_word) {
  state = at_word;
  state.skip_until[0] = 0;
  state.verbatim = false;
}

void end_tex_input(ScanContext& sc, const TexState& state) {
  const bool waiting = state.math_after[0];  // prose inside math was open: the math is
  if (!state.skip_until[0] && !waiting) return;
  char opener[SKIP_MAX + 2], text[160];
  opener_of(waiting ? state.math_after : state.skip_until, opener, sizeof opener);
  std::snprintf(text, sizeof text, "unclosed \"%s\" runs to the end of the file", opener);
  notify(sc, waiting ? state.math_line : state.opened_line, text);
}

RegionStep region_char(const ScanContext& sc, WordScan& w, char c, const char* text, int& pos, TexState& state) {
  bool plain = !state.verbatim;  // in verbatim text nothing escapes and nothing is a comment
  if (plain && !w.escape && sc.settings.percent_ignore && c == '%') return RegionStep::line_ends;
  if (!(plain && w.escape) && c && c == state.skip_until[0] &&
      std::strncmp(text + pos - 1, state.skip_until, std::strlen(state.skip_until)) == 0) {
    const std::size_t d = std::strlen(state.skip_until);
    pos += static_cast<int>(d) - 1;
    state.skip_until[0] = 0;
    w.escape = false;
    return RegionStep::goes_on;
  }
  if (plain && !w.escape && c == '\\' && opens_text_in_math(sc, text, pos, state)) return RegionStep::goes_on;
  w.escape = plain && c == '\\' && !w.escape;
  return c ? RegionStep::goes_on : RegionStep::line_ends;
}

void close_text_in_math(TexState& state) {
  if (--state.text_depth) return;
  std::memcpy(state.skip_until, state.math_after, sizeof state.skip_until);
  state.opened_line = state.math_line;
  state.math_after[0] = 0;
}

void blank_line_ends_region(ScanContext& sc, const char* text, TexState& state) {
  const bool waiting = state.math_after[0];  // the math around prose ends with it
  if (!(state.skip_until[0] || waiting) || state.verbatim || !is_blank(text)) return;
  char opener[SKIP_MAX + 2], notice[160];
  opener_of(waiting ? state.math_after : state.skip_until, opener, sizeof opener);
  std::snprintf(notice, sizeof notice, "unclosed \"%s\" of line %lu ends at a blank line", opener,
                static_cast<unsigned long>(waiting ? state.math_line : state.opened_line));
  state.skip_until[0] = state.math_after[0] = 0;
  state.text_depth = 0;
  notify(sc, sc.line, notice);
}

void open_dollar_math(const ScanContext& sc, const char* text, int& pos, TexState& state) {
  bool display = text[pos] == '$';
  if (display) ++pos;
  open_region(sc, state, display ? "$$" : "$", false);
}


void skip_short_verb(char c, const char* text, int& pos) { skip_to_delimiter(text, pos, c); }

TexStep brace_in_word(WordScan& w, const char* text, int& pos, TexState& state) {
  TexLetter letter = tex_letter_at(text + pos);
  if (text[pos] != '\\' || !letter.length || text[pos + letter.length] != '}' ||
      w.n + letter.length + 1 > MAX_WORD_LEN) {  // not a letter in braces, or one too many to check
    if (state.text_depth) ++state.text_depth;
    return TexStep::word_ends;
  }
  for (int i = 0; i <= letter.length; ++i) w.store(text[pos++]);
  w.markup += letter.length + 2 - letter.letters;
  return TexStep::goes_on;
}

TexStep backslash_in_word(ScanContext& sc, WordScan& w, std::string& line, int& pos, TexState& state) {
  char next = line.c_str()[pos];
  if (!next) return TexStep::line_ends;  // the word in front is dropped
  if (next == '-') {  // a discretionary hyphen: kept in the word, not looked up
    w.store(next);
    ++pos;
    w.markup += 2;
    return TexStep::goes_on;
  }
  if (sc.settings.math_ignore && (next == '(' || next == '[')) {
    ++pos;
    open_region(sc, state, next == '(' ? "\\)" : "\\]", false);
    return TexStep::word_ends;
  }
  int from = pos, consumed = 0, amount = 0;
  if (skip_tex_command(sc, w, line, pos, state, consumed, amount)) return TexStep::word_ends;
  for (int i = from; i < from + consumed; ++i) w.store(line[i]);
  w.markup += amount;
  return TexStep::goes_on;
}
