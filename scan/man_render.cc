#include "scan/man_render.h"

#include <algorithm>
#include <cstring>

#include "base/char_class.h"
#include "scan/links.h"
#include "scan/man_escape.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return is_ascii_letter(static_cast<unsigned char>(c)); }
bool one_of(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

void blank(std::string& view, std::size_t from, std::size_t to) {
  std::fill(view.begin() + static_cast<std::ptrdiff_t>(from), view.begin() + static_cast<std::ptrdiff_t>(to), ' ');
}

// Arguments from t[i] on: at blanks outside double quotes ("" in quotes is
// a quote), an escape taken whole, up to a comment.
void split_arguments(std::string_view t, std::size_t i, std::vector<Argument>& out) {
  while (i < t.size()) {
    while (i < t.size() && is_blank(t[i])) ++i;
    if (i >= t.size()) return;
    const bool quoted = t[i] == '"';
    const std::size_t from = quoted ? i + 1 : i;
    std::size_t k = from;
    bool comment = false;
    while (k < t.size()) {
      if (t[k] == '\\') {
        const Escape e = read_escape(t, k);
        if ((comment = e.kind == EscapeKind::comment)) break;
        k = e.end;
      } else if (quoted && t[k] == '"' && k + 1 < t.size() && t[k + 1] == '"') {
        k += 2;
      } else if (quoted ? t[k] == '"' : is_blank(t[k])) {
        break;
      } else {
        ++k;
      }
    }
    if (k > from) out.push_back({from, k});
    if (comment) return;
    i = quoted && k < t.size() ? k + 1 : k;
  }
}

// Whether a dot joins two runs of letters in the token at v[i], as in a
// file's name ("english.dic", "a.out"), where prose would have a blank
// after the dot ("e.g." is none), or an underscore does, as in a variable
// (POSIXLY_CORRECT).
bool is_file_name(std::string_view v, std::size_t i) {
  for (std::size_t k = i; k + 2 < v.size() && !is_blank(v[k]); ++k) {
    if (k == i || !is_letter(v[k - 1]) || !is_letter(v[k + 1])) continue;
    if ((v[k] == '.' && is_letter(v[k + 2])) || v[k] == '_') return true;
  }
  return false;
}

// ".dic", "*.tex", "english.dic": a file name or its ending; "0xFC": a number.
void blank_files_and_numbers(std::string& v) {
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    const bool token = i == 0 || is_blank(v[i - 1]);  // a file's name is looked for once a token: linear
    if (!token && !one_of(v[i - 1], "([*\"'")) continue;
    const bool ending = v[i] == '.' && is_letter(v[i + 1]);
    const bool hex = v[i] == '0' && (v[i + 1] == 'x' || v[i + 1] == 'X');
    if (!ending && !hex && !(token && is_file_name(v, i))) continue;
    std::size_t end = i + 1;
    while (end < v.size() && !is_blank(v[end]) && !one_of(v[end], ",;:)]\"'")) ++end;
    while (end > i + 1 && one_of(v[end - 1], ".!?")) --end;  // the sentence's own full stop
    blank(v, i, end);
    i = end;
  }
}

}  // namespace

void Render::drop(std::size_t from, std::size_t to) {
  if (from >= to) return;
  if (dropped_to != from) flush_dropped(false);
  if (dropped_from == dropped_to) dropped_from = from;
  dropped_to = to;
}

void Render::flush_dropped(bool inside_word) {
  const std::size_t from = dropped_from, to = dropped_to;
  dropped_from = dropped_to = 0;
  if (inside_word) changed = true;
  else blank(from, to);
}

void Render::push(std::size_t i, char c, bool prose) {
  if (dropped_from < dropped_to)
    flush_dropped(prose && is_word_letter(static_cast<unsigned char>(c)) && !view.empty() &&
                  is_word_letter(static_cast<unsigned char>(view.back())));
  text += c;
  view += prose ? c : ' ';
  at.push_back(static_cast<std::int32_t>(raw_offset(line, i)));
}

void Render::keep_run(std::size_t from, std::size_t to, bool prose) {
  if (from >= to) return;
  keep(from, prose);  // settles an escape left out before the run
  const std::size_t n = to - ++from;
  text.append(line.text, from, n);
  if (prose) view.append(line.text, from, n);
  else view.append(n, ' ');
  if (line.at.empty()) {
    for (std::size_t i = from; i < to; ++i) at.push_back(static_cast<std::int32_t>(i));
  } else {
    at.insert(at.end(), line.at.begin() + static_cast<std::ptrdiff_t>(from), line.at.begin() + static_cast<std::ptrdiff_t>(to));
  }
}

void Render::install(TextLine& out) {
  if (dropped_from < dropped_to) flush_dropped(false);
  if (changed) {
    at.push_back(static_cast<std::int32_t>(raw_offset(out, out.text.size())));
    if (out.raw.empty()) out.raw = out.text;
    out.text.swap(text);
    out.at.swap(at);
  }
  if (view == out.text) out.view.clear();
  else out.view.swap(view);
}

bool render_text(Render& r, std::size_t from, std::size_t to, bool prose) {
  const std::string& t = r.line.text;
  bool unclosed = false;
  for (std::size_t i = from; i < to;) {
    if (t[i] != '\\') {
      const std::size_t next = std::min(t.find('\\', i), to);
      r.keep_run(i, next, prose);
      i = next;
      continue;
    }
    const Escape e = read_escape(t, i);
    const std::size_t end = std::min(e.end, to);
    unclosed |= e.unclosed;
    switch (e.kind) {
      case EscapeKind::nothing: r.drop(i, end); break;
      case EscapeKind::hyphen: r.put(i, '-', prose); break;
      case EscapeKind::apostrophe: r.put(i, '\'', prose); break;
      case EscapeKind::letter: r.put(i, e.letter, prose); break;
      case EscapeKind::other:
      case EscapeKind::comment: r.blank(i, end); break;
    }
    i = end;
  }
  return unclosed;
}

Request read_request(std::string_view line) {
  Request q;
  q.text = line;
  if (line.empty() || (line[0] != '.' && line[0] != '\'')) return q;
  q.control = true;
  std::size_t i = 1;
  while (i < line.size() && is_blank(line[i])) ++i;
  if (line.substr(i, 2) == "\\\"" || line.substr(i, 2) == "\\#") {
    q.comment = true;
    return q;
  }
  std::size_t end = i;
  while (end < line.size() && !is_blank(line[end]) && (end == i || line[end] != '\\')) ++end;
  q.name = line.substr(i, end - i);
  split_arguments(line, end, q.args);
  return q;
}

void blank_non_prose(DocumentNames& names, std::string& v) {
  if (may_hold_links(v)) blank_links(v, false);  // before a file's name is taken for a part of one
  // name(1), name(3p): the name is the other page's.
  for (std::size_t p = v.find('('); p != std::string::npos; p = v.find('(', p + 1)) {
    if (p == 0 || p + 2 >= v.size() || v[p + 1] < '1' || v[p + 1] > '9') continue;
    std::size_t q = p + 2;
    while (q < v.size() && is_letter(v[q])) ++q;
    if (q >= v.size() || v[q] != ')') continue;
    std::size_t name_end = p;  // "kavlin (1)" too: two arguments of .BR, printed apart
    while (name_end > 0 && is_blank(v[name_end - 1])) --name_end;
    std::size_t from = name_end;
    while (from > 0 && (is_letter(v[from - 1]) || is_digit(v[from - 1]) || one_of(v[from - 1], "-_.:+"))) --from;
    if (from == name_end) continue;
    add_names_of(names, std::string_view(v).substr(from, name_end - from));
    blank(v, from, q + 1);
  }
  blank_files_and_numbers(v);
  // -v, --verbose, --color=WHEN, [-x]: an option is written where a word
  // could begin, and a letter or digit follows its dashes; so is a printf
  // directive (%Ak, %s).
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    if ((v[i] != '-' && v[i] != '%') || (i > 0 && !is_blank(v[i - 1]) && !one_of(v[i - 1], "[(|,\"'=/{"))) continue;
    const std::size_t k = v[i + 1] == '-' ? i + 2 : i + 1;
    if (k >= v.size() || !(is_letter(v[k]) || is_digit(v[k]))) continue;
    std::size_t end = k;
    while (end < v.size() && !is_blank(v[end]) && !one_of(v[end], "]),|;\"'")) ++end;
    blank(v, i, end);
    i = end;
  }
}

void take_page_names(DocumentNames& names, std::string& v) {
  const std::size_t dash = v.find(" - ");
  if (dash == std::string::npos) return;
  add_names_of(names, std::string_view(v).substr(0, dash));
  blank(v, 0, dash);
}

void blank_names(const DocumentNames& names, std::string& v) {
  if (names.count == 0) return;
  for (std::size_t i = 0; i < v.size();) {
    if (!is_letter(v[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < v.size() && is_letter(v[end])) ++end;
    // A letter beyond ASCII next to the run: it is part of another word.
    const bool whole = (i == 0 || static_cast<unsigned char>(v[i - 1]) < 0x80) &&
                       (end == v.size() || static_cast<unsigned char>(v[end]) < 0x80);
    if (whole && names.has(v.data() + i, static_cast<int>(end - i))) blank(v, i, end);
    i = end;
  }
}
