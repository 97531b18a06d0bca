#include "lsp/line_check.h"

#include <algorithm>
#include <cstring>

#include "dict/knows.h"
#include "word/legitimacy.h"
#include "word/tex_letters.h"

namespace {

constexpr std::uint32_t HELD = std::tuple_size_v<decltype(DocumentChecker::held)>;

void load_line(const DocumentText& t, std::uint32_t i, TextLine& line) {
  decode_line(Encoding::utf8, line_of(t, i), line);
  // A zero byte would end the scan: it reads as a blank, keeping its place.
  for (char& ch : line.text)
    if (ch == 0) ch = ' ';
  line.end = line_end_of(t, i);
  line.number = i + 1;
  line.view.clear();
}

LineState state_now(const DocumentReader& d) { return {d.tex, d.html}; }

void restore(DocumentReader& d, const LineState& s) {
  d.tex = s.tex;
  d.html = s.html;
}

LineState start_state(DocumentReader& d) {
  restart_state(d);
  return state_now(d);
}

bool has_markup(const char* word) { return std::strpbrk(word, "\\{") != nullptr; }

// A word the scan found unknown, at characters [start, end) of its line,
// that the document's file dictionary knows, or that was accepted for the
// session with letters no dictionary holds.
bool known_elsewhere(DocumentChecker& c, const TextLine& line, const FoundWord& f, std::size_t start, std::size_t end) {
  const int n = static_cast<int>(std::strlen(f.word));
  if (holds_foreign_letter(c.reader.sc, f.word, n))
    return c.accepted_foreign && c.accepted_foreign->count(raw_span(line, start, end - start));
  if (!c.file_words || n > MAX_WORD_LEN) return false;
  std::string form = f.word;
  if (c.reader.sc.settings.tex_mode && has_markup(f.word)) form = tex_lookup_form(form);
  return knows_any_case(*c.file_words, form);
}

// The lines of one scan: the first, and those a command's arguments took in.
struct Unit {
  DocumentChecker& c;
  const DocumentText& text;
  std::uint32_t head;
  std::uint32_t fetched = 0;
};

bool fetch_held(void* context, std::string& text) {
  Unit& u = *static_cast<Unit*>(context);
  const std::uint32_t next = u.head + u.fetched + 1;
  if (next >= line_count(u.text)) return false;
  ++u.fetched;
  DocumentReader& d = u.c.reader;
  TextLine& line = u.c.held[u.fetched % HELD];
  load_line(u.text, next, line);
  mark_line(d, line);
  // The word being built may have begun on the line before.
  const bool before = d.sc.foreign_letters;
  take_line(d, line);
  d.sc.foreign_letters |= before;
  text = scan_text(line);
  return true;
}

void note_unknown(DocumentChecker& c, const Unit& u, const FoundWord& f) {
  if (f.lines_back < 0 || static_cast<std::uint32_t>(f.lines_back) > u.fetched ||
      static_cast<std::uint32_t>(f.lines_back) >= HELD)
    return;  // begun in a line no longer held: no place to show it
  const std::uint32_t at = u.fetched - static_cast<std::uint32_t>(f.lines_back);
  const TextLine& line = c.held[at % HELD];
  const std::size_t chars = line.text.size();
  const std::size_t start = std::min(static_cast<std::size_t>(std::max(f.start, 0)), chars);
  std::size_t length = static_cast<std::size_t>(std::max(f.length, 0));
  // A word that a command ended is counted on over the command's name: the
  // word is what it stored, where that stands in full.
  const std::size_t stored = std::strlen(f.word);
  if (stored < length && stored <= static_cast<std::size_t>(MAX_WORD_LEN) &&
      scan_text(line).compare(start, stored, f.word) == 0)
    length = stored;
  const std::size_t end = std::min(start + length, chars);
  if (known_elsewhere(c, line, f, start, end)) return;
  c.found.push_back({u.head + at, static_cast<std::uint32_t>(raw_offset(line, start)),
                     static_cast<std::uint32_t>(raw_offset(line, end))});
}

// Scans the line in c.held[0], marked, and what it takes in; the lines it
// took.
std::uint32_t scan_unit(DocumentChecker& c, const DocumentText& t, std::uint32_t head, bool fetches) {
  DocumentReader& d = c.reader;
  Unit u{c, t, head};
  d.sc.fetch = fetches ? fetch_held : nullptr;
  d.sc.fetch_context = &u;
  take_line(d, c.held[0]);
  c.text = scan_text(c.held[0]);
  int pos = 0;
  FoundWord f;
  while (pos < static_cast<int>(c.text.size()) && next_word(d, c.text, pos, WordTest::checked, f))
    if (!f.known) note_unknown(c, u, f);
  d.sc.fetch = nullptr;
  return 1 + u.fetched;
}

// The unknown words of lines [from, to) become c.found.
void replace_unknowns(OpenDocument& doc, std::uint32_t from, std::uint32_t to, const std::vector<UnknownWord>& found) {
  auto& v = doc.unknowns;
  auto by_line = [](const UnknownWord& w, std::uint32_t line) { return w.line < line; };
  auto a = std::lower_bound(v.begin(), v.end(), from, by_line);
  auto b = std::lower_bound(a, v.end(), to, by_line);
  const auto at = a - v.begin();
  if (b - a == static_cast<std::ptrdiff_t>(found.size())) {
    std::copy(found.begin(), found.end(), a);
    return;
  }
  v.erase(a, b);
  v.insert(v.begin() + at, found.begin(), found.end());
}

// Checks from line `first` (or the line its scan began in) on: at least up
// to `changed_end`, then until a line begins in the state it began in
// before.
void check_from(DocumentChecker& c, OpenDocument& doc, std::uint32_t first, std::uint32_t changed_end) {
  DocumentReader& d = c.reader;
  LineStates& st = doc.states;
  while (first > 0 && continued(st, first)) --first;
  restore(d, state_of(st, first));
  c.found.clear();
  const std::uint32_t n = line_count(doc.text);
  std::uint32_t i = first;
  while (i < n) {
    const LineState at = state_now(d);
    if (i >= changed_end && !continued(st, i) && same_state(at, state_of(st, i))) break;
    st.of_line[i] = keep_state(st, at);
    load_line(doc.text, i, c.held[0]);
    mark_line(d, c.held[0]);
    const std::uint32_t used = scan_unit(c, doc.text, i, true);
    for (std::uint32_t k = 1; k < used; ++k) st.of_line[i + k] = CONTINUED;
    i += used;
  }
  replace_unknowns(doc, first, i, c.found);
}

// Manual pages, mail and commit messages carry more from line to line than
// the kept line states hold (a page's section and open block, the names it
// gave, a message's part): like the formats read whole they are read again
// from the start, and only the lines that read otherwise are scanned.
bool read_from_start(Format f) {
  return reads_whole(f) || f == Format::man || f == Format::mail || f == Format::commit;
}

// Marks the lines in order from the document's start, as a file is read
// (a commit message's comment character learnt from the whole of it first).
void mark_lines_from_start(DocumentReader& d, std::string_view bytes, std::vector<TextLine>& lines) {
  restart_state(d);
  if (d.format == Format::commit) learn_comment_char(d.mail, bytes);
  for (TextLine& line : lines) {
    line.view.clear();
    mark_line(d, line);
  }
}

std::uint64_t hash_of(const TextLine& line) {
  const std::size_t h = std::hash<std::string_view>{}(scan_text(line));
  const std::size_t r = std::hash<std::string_view>{}(raw_bytes(line));
  const std::uint64_t v = h ^ (r + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
  return v ? v : 1;  // 0 is kept for a line to read again
}

}  // namespace

void start_checker(DocumentChecker& c, const ScanSettings& settings, const TexCommands& commands, DictTable& dict) {
  DocumentReader& d = c.reader;
  d.sc.settings = settings;
  d.sc.commands = &commands;
  d.sc.dict = &dict;
  d.in.encoding = Encoding::utf8;
  start_document(d);
  d.sc.fetch = nullptr;
  d.sc.notice = nullptr;  // what a document leaves open is no diagnostic
  d.sc.answer_every_word = true;
}

void use_document(DocumentChecker& c, OpenDocument& doc, DictTable* file_words) {
  set_format(c.reader, doc.format);
  c.reader.sc.definitions = &doc.definitions;
  c.reader.file_name = doc.path;
  c.file_words = file_words;
}

void check_document(DocumentChecker& c, OpenDocument& doc) {
  const std::uint32_t n = line_count(doc.text);
  doc.unknowns.clear();
  clear_definitions(doc.definitions);
  reset_states(doc.states, start_state(c.reader), n);
  if (read_from_start(doc.format)) {
    doc.read_hashes.assign(n, 0);
    doc.markdown_due = true;
    check_noted(c, doc);
    return;
  }
  doc.read_hashes.clear();
  check_from(c, doc, 0, n);
}

void check_change(DocumentChecker& c, OpenDocument& doc, const LineSplice& s) {
  auto& v = doc.unknowns;
  auto by_line = [](const UnknownWord& w, std::uint32_t line) { return w.line < line; };
  auto a = std::lower_bound(v.begin(), v.end(), s.first, by_line);
  auto b = std::lower_bound(a, v.end(), s.first + s.removed, by_line);
  for (auto it = b; it != v.end(); ++it) it->line = it->line - s.removed + s.added;
  v.erase(a, b);
  // The first line begins before the change, in the state it began in.
  const std::uint32_t first_state = doc.states.of_line[s.first];
  splice_entries(doc.states.of_line, s, std::uint32_t{0});
  doc.states.of_line[s.first] = first_state;
  if (read_from_start(doc.format)) {
    splice_entries(doc.read_hashes, s, std::uint64_t{0});
    doc.markdown_due = true;
    return;
  }
  check_from(c, doc, s.first, s.first + s.added);
}

void check_noted(DocumentChecker& c, OpenDocument& doc) {
  if (!doc.markdown_due) return;
  doc.markdown_due = false;
  DocumentReader& d = c.reader;
  const std::uint32_t n = line_count(doc.text);
  std::vector<TextLine>& lines = c.whole;
  lines.resize(n);
  for (std::uint32_t i = 0; i < n; ++i) load_line(doc.text, i, lines[i]);
  if (reads_whole(doc.format)) mark_whole_lines(d, lines);
  else mark_lines_from_start(d, doc.text.bytes, lines);
  d.notices.clear();
  // A name the code took up or let go changes what its comments report:
  // every line is read again then.
  if (d.names.fingerprint != doc.names_read) {
    doc.names_read = d.names.fingerprint;
    std::fill(doc.read_hashes.begin(), doc.read_hashes.end(), 0);
  }
  std::vector<UnknownWord> kept;
  kept.reserve(doc.unknowns.size());
  auto old = doc.unknowns.begin();
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint64_t h = hash_of(lines[i]);
    if (h == doc.read_hashes[i]) continue;
    doc.read_hashes[i] = h;
    for (; old != doc.unknowns.end() && old->line < i; ++old) kept.push_back(*old);
    while (old != doc.unknowns.end() && old->line == i) ++old;
    std::swap(c.held[0], lines[i]);
    c.found.clear();
    scan_unit(c, doc.text, i, false);
    std::swap(c.held[0], lines[i]);
    kept.insert(kept.end(), c.found.begin(), c.found.end());
  }
  kept.insert(kept.end(), old, doc.unknowns.end());
  doc.unknowns.swap(kept);
  std::vector<TextLine>().swap(lines);  // a document's worth of lines is not kept between checks
}

void check_lines_again(DocumentChecker& c, OpenDocument& doc, const std::vector<std::uint32_t>& lines) {
  if (read_from_start(doc.format)) {
    for (std::uint32_t line : lines) doc.read_hashes[line] = 0;
    doc.markdown_due = true;
    check_noted(c, doc);
    return;
  }
  std::uint32_t done = 0;  // lines before it were checked again already
  for (std::uint32_t line : lines)
    if (line >= done) {
      check_from(c, doc, line, line + 1);
      done = line + 1;
    }
}

std::string word_read_at(DocumentChecker& c, const OpenDocument& doc, const UnknownWord& w) {
  const std::string_view line = line_of(doc.text, w.line);
  const std::size_t from = std::min<std::size_t>(w.from, line.size());
  const std::size_t to = std::clamp<std::size_t>(w.to, from, line.size());
  TextLine word;
  decode_prose(notation(c.reader), line.substr(from, to - from), word);
  return word.text;
}

std::string lookup_form(const DocumentChecker& c, const std::string& read) {
  return c.reader.sc.settings.tex_mode && has_markup(read.c_str()) ? tex_lookup_form(read) : read;
}
