#include "scan/man.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "scan/man_escape.h"
#include "scan/man_render.h"

namespace {

constexpr std::uint32_t DOUBT_AFTER = 30;  // lines with no request in them, and the page is doubted
constexpr int ESCAPE_NOTICES_MAX = 3;      // a file that is no page would say it on every line

// How a macro of the man package reads its arguments.
enum class Args : std::uint8_t {
  none,         // requests and layout: nothing of them is prose
  prose,        // .SH, .B: every argument, with blanks between
  alternating,  // .BR, .IR: every argument, in fonts by turns, with nothing between
  first,        // .IP: the tag, not the indent
};

struct Macro {
  const char* name;
  Args args;
};

constexpr Macro MAN_MACROS[] = {
    {"SH", Args::prose},       {"SS", Args::prose},       {"B", Args::prose},        {"I", Args::prose},
    {"SM", Args::prose},       {"SB", Args::prose},       {"BR", Args::alternating}, {"BI", Args::alternating},
    {"IB", Args::alternating}, {"IR", Args::alternating}, {"RB", Args::alternating}, {"RI", Args::alternating},
    {"IP", Args::first},
};

Args args_of(std::string_view name) {
  for (const Macro& m : MAN_MACROS)
    if (name == m.name) return m.args;
  return Args::none;
}

bool any_of(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void copy_name(char (&out)[8], std::string_view name) {
  const std::size_t n = std::min(name.size(), sizeof out - 1);
  std::memcpy(out, name.data(), n);
  out[n] = '\0';
}

void open_block(ManState& s, ManState::In in, std::string_view request, std::uint32_t line) {
  s.in = in;
  copy_name(s.opened, request);
  s.opened_line = line;
}

// A request that opens lines that are no prose: a definition of a macro or
// string, an ignored block, an example, a table's layout, an equation.
bool opens_block(ManState& s, const Request& q, std::uint32_t line) {
  using In = ManState::In;
  const std::string_view n = q.name;
  if (any_of(n, {"de", "de1", "dei", "am", "am1", "ami", "ig"})) {
    const std::size_t named = n == "ig" ? 0 : 1;  // .ig END, .de NAME END
    copy_name(s.end, q.args.size() > named ? q.arg(named) : ".");
    open_block(s, In::definition, n, line);
  } else if (any_of(n, {"nf", "EX"}) || (n == "Bd" && q.args.size() > 0 &&
                                          any_of(q.arg(0), {"-literal", "-unfilled"}))) {
    open_block(s, In::example, n, line);
  } else if (n == "TS") {
    open_block(s, In::table_layout, n, line);
  } else if (n == "EQ") {
    open_block(s, In::equation, n, line);
  } else {
    return false;
  }
  return true;
}

// Whether the line ends the block the page is in; a heading ends an
// example that was never ended, as a reader of the page would take it.
bool ends_block(ManState& s, const Request& q, std::string_view line) {
  using In = ManState::In;
  switch (s.in) {
    case In::definition: return q.control && q.name == s.end;
    case In::example: return q.control && any_of(q.name, {"fi", "EE", "Ed", "SH", "SS", "Sh", "Ss"});
    case In::equation: return q.control && q.name == "EN";
    case In::table_layout: {
      const std::size_t last = line.find_last_not_of(" \t");
      return (q.control && q.name == "TE") || (last != std::string_view::npos && line[last] == '.');
    }
    case In::text: break;
  }
  return true;
}

ManState::Section section_of(const Request& q) {
  if (q.args.empty()) return ManState::Section::other;
  const std::string title(q.arg(0));
  if (strcasecmp(title.c_str(), "NAME") == 0) return ManState::Section::name;
  if (strcasecmp(title.c_str(), "SYNOPSIS") == 0) return ManState::Section::synopsis;
  return ManState::Section::other;
}

// A line of the man package's macros (or a request) as it prints.
bool render_man_request(ManState& s, Render& r, const Request& q) {
  // .TH TITLE SECTION DATE SOURCE: the page's name and its package's.
  if (q.name == "TH" && !q.args.empty()) add_names_of(s.names, q.arg(0));
  if (q.name == "TH" && q.args.size() > 3) add_names_of(s.names, q.arg(3));
  const Args how = args_of(q.name);
  bool unclosed = false;
  std::size_t done = 0;
  for (std::size_t k = 0; k < q.args.size(); ++k) {
    const Argument& a = q.args[k];
    const bool between = how == Args::alternating && k > 0;  // the quotes and blanks between two arguments
    if (between) r.drop(done, a.from);
    else r.blank(done, a.from);
    const bool prose = how == Args::prose || how == Args::alternating || (how == Args::first && k == 0);
    unclosed |= render_text(r, a.from, a.to, prose);
    done = a.to;
  }
  r.blank(done, r.line.text.size());
  return unclosed;
}

void start_section(ManState& s, const Request& q) {
  if (any_of(q.name, {"SH", "Sh"})) s.section = section_of(q);
}

// The line as it prints, with the words of what is no prose blanked.
bool render_line(ManState& s, Render& r, const Request& q, std::uint32_t number) {
  const std::size_t size = r.line.text.size();
  if (s.in != ManState::In::text) {
    const bool heading = q.control && any_of(q.name, {"SH", "SS", "Sh", "Ss"});
    const bool ended = ends_block(s, q, r.line.text);
    if (ended) s.in = ManState::In::text;
    if (!ended || !heading) {  // the line that ends a block is none of the prose
      r.blank(0, size);
      return false;
    }
  }
  if (!q.control) return render_text(r, 0, size, true);
  if (q.comment || q.name.empty() || opens_block(s, q, number)) {
    r.blank(0, size);
    return false;
  }
  if (any_of(q.name, {"Dd", "Dt", "Os", "Sh"})) s.mdoc = true;
  start_section(s, q);
  return s.mdoc && is_mdoc_macro(q.name) ? render_mdoc_request(s.names, r, q) : render_man_request(s, r, q);
}

void doubt(ManState& s, bool unclosed, std::uint32_t number, std::vector<FormatNotice>& notices) {
  // Lines handed over one by one, each read from the start of a page (an
  // editor's), say nothing: no one would hear it.
  if (unclosed && s.escape_notices < ESCAPE_NOTICES_MAX && s.lines == number) {
    ++s.escape_notices;
    notices.push_back({number, "an escape's bracket or delimiter is not closed on its line"});
  }
  if (!s.doubted && s.requests == 0 && s.lines == DOUBT_AFTER) {
    s.doubted = true;
    notices.push_back({number + 1 - DOUBT_AFTER, "no troff request in 30 lines: this reads as no manual page"});
  }
}

}  // namespace

void start_man(ManState& s) { s = ManState{}; }

void mark_man(ManState& s, TextLine& line, std::vector<FormatNotice>& notices) {
  ++s.lines;
  const Request q = read_request(line.text);
  if (q.control) ++s.requests;
  const ManState::Section section = s.section;
  Render r(line);
  const bool unclosed = render_line(s, r, q, line.number);
  blank_non_prose(s.names, r.view);
  if (section == ManState::Section::synopsis && s.section == section) {
    add_names_of(s.names, r.view);
    std::fill(r.view.begin(), r.view.end(), ' ');
  } else if (section == ManState::Section::name && !q.control) {
    take_page_names(s.names, r.view);
  }
  blank_names(s.names, r.view);
  r.install(line);
  doubt(s, unclosed, line.number, notices);
}

bool man_left_open(const ManState& s, FormatNotice& notice) {
  if (s.in == ManState::In::text) return false;
  notice = {s.opened_line, std::string("unclosed \".") + s.opened + "\" runs to the end of the file"};
  return true;
}
