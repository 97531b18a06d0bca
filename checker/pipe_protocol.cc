#include "checker/pipe_protocol.h"

#include <cstring>

#include "base/char_class.h"
#include "base/text_line.h"
#include "checker/adding_words.h"
#include "dict/edit.h"
#include "word/legitimacy.h"
#include "word/tex_letters.h"

namespace {

bool has_markup(const char* word) { return std::strpbrk(word, "\\{") != nullptr; }

// A word of a command line: the rest of the line, without trailing blanks.
std::string_view command_word(std::string_view rest) {
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
  return rest;
}

void say(std::string& err, std::string_view word, const std::string& what) {
  err += "kavlist: [";
  err += word;
  err += "] " + what + "\n";
}

// *w, &w (lower case) and @w: the word goes to the user dictionary or is
// accepted for the session.
void add_word(PipeChecker& p, std::string_view bytes, EntryKind kind, bool lower, std::string& err) {
  std::string_view raw = command_word(bytes);
  TextLine w;
  decode_line(p.encoding, raw, w);
  if (holds_foreign_letter(p.encoding, w)) {
    p.accepted_foreign.emplace(raw);
    if (kind == EntryKind::user)
      say(err, raw, "has letters that code page 437 lacks: accepted for this session, but no dictionary can hold it");
    return;
  }
  std::string form = w.text;
  if (p.doc.sc.settings.tex_mode && has_markup(form.c_str())) form = tex_lookup_form(form);
  if (lower)
    for (char& c : form) c = static_cast<char>(ascii_lower(static_cast<unsigned char>(c)));
  std::string problem;
  const Admission a = admit_word(*p.dict, form, kind, problem);
  if (a == Admission::refused) say(err, raw, "is not added: " + problem);
  if (a != Admission::added) return;  // refused, or known as it stands
  note_added_word(p.suggester, form.c_str());
  p.known_candidates.clear();
}

// The offsets clients expect count characters of the line as sent, from
// its first byte; the scan goes forward, so the count does too.
struct Offsets {
  Encoding e;
  std::string_view bytes;
  std::size_t at = 0, count = 0;
  std::size_t of(std::size_t byte) {
    count += character_count(e, bytes.substr(at, byte - at));
    at = byte;
    return count;
  }
};

void result_line(PipeChecker& p, const TextLine& line, const FoundWord& f, Offsets& offsets, std::string& out) {
  const std::size_t n = static_cast<std::size_t>(f.length);
  const bool too_long = n > static_cast<std::size_t>(MAX_WORD_LEN);
  const std::string_view raw = raw_span(line, static_cast<std::size_t>(f.start), n);
  const std::size_t offset = offsets.of(raw_offset(line, static_cast<std::size_t>(f.start)));
  const bool foreign = holds_foreign_letter(p.doc.sc, f.word, static_cast<int>(std::strlen(f.word)));
  if (foreign && p.accepted_foreign.count(raw)) {
    if (!p.terse) out += "*\n";
    return;
  }
  std::vector<std::string> candidates;
  if (!foreign && !too_long) candidates = pipe_candidates(p, f.word);
  out += candidates.empty() ? "# " : "& ";
  out += raw;
  if (!candidates.empty()) {
    out += ' ';
    out += std::to_string(candidates.size());
  }
  out += ' ';
  out += std::to_string(offset);
  if (candidates.empty()) {
    out += '\n';
    return;
  }
  out += ':';
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    out += i ? ", " : " ";
    out += encode_text(notation(p.doc), candidates[i], f.word, raw);
  }
  out += "\n";
}

// A line of text, whose first `skipped` bytes (the ^ of a text line) are
// not part of it but count for the offsets.
void answer_text(PipeChecker& p, std::string_view bytes, std::size_t skipped, std::string& out) {
  TextLine line;
  decode_line(p.encoding, bytes, line);
  // A zero byte would end the scan: it reads as a blank, keeping its place.
  for (char& c : line.text)
    if (c == 0) c = ' ';
  // Each line stands alone: clients send lines in any order, one word of a
  // paragraph or the next line after an edit, so no math, verbatim region
  // or tag runs on from an earlier one. In code a comment does: a client
  // that sends a file's lines in order is told of the words inside it,
  // and one that sends a word alone sends it with no comment open.
  const CodeState code = p.doc.code;
  restart_state(p.doc);
  p.doc.code = code;
  hand_over_line(p.doc, line);
  Offsets offsets{p.encoding, raw_bytes(line), 0, skipped};
  std::string text = scan_text(line);
  int pos = 0;
  FoundWord f;
  while (pos < static_cast<int>(text.size()) && next_word(p.doc, text, pos, WordTest::checked, f)) {
    if (!f.known) result_line(p, line, f, offsets, out);
    else if (!p.terse) out += "*\n";
  }
  out += "\n";
}

}  // namespace

void start_pipe_checker(PipeChecker& p, Session& s, DictTable& t, Encoding e) {
  p.session = &s;
  p.dict = &t;
  p.encoding = e;
  p.doc.sc.settings = s.cfg.scan;
  p.doc.sc.commands = &s.commands;
  p.doc.sc.dict = &t;
  p.doc.in.encoding = e;
  p.doc.format = s.format;
  p.plain_format = s.format == Format::latex ? Format::text : s.format;
  start_document(p.doc);
  // No line is fetched for a command's arguments (each line is answered
  // alone), and nothing is said of what runs past a line.
  p.doc.sc.fetch = nullptr;
  p.doc.sc.notice = nullptr;
  p.doc.sc.answer_every_word = true;
  p.suggester.dict = &t;
  p.suggester.commonness = s.commonness.words.empty() ? nullptr : &s.commonness;
}

void answer_line(PipeChecker& p, std::string_view line, std::string& out, std::string& err) {
  const char first = line.empty() ? '\n' : line[0];
  const std::string_view rest = line.empty() ? line : line.substr(1);
  switch (first) {
    case '^': answer_text(p, rest, 1, out); break;
    case '*': add_word(p, rest, EntryKind::user, false, err); break;
    case '&': add_word(p, rest, EntryKind::user, true, err); break;
    case '@': add_word(p, rest, EntryKind::extra, false, err); break;
    case '#': {
      std::string m;
      if (!save_user_words(p, m)) err += "kavlist: " + m + "\n";
      break;
    }
    case '!': p.terse = true; break;
    case '%': p.terse = false; break;
    case '+': set_format(p.doc, Format::latex); break;
    case '-': set_format(p.doc, p.plain_format); break;
    case '~': break;
    default: answer_text(p, line, 0, out);
  }
}

bool save_user_words(PipeChecker& p, std::string& message) {
  Session& s = *p.session;
  if (!word_list_changed(*p.dict, EntryKind::user, s.dictionaries)) return true;
  if (!save_word_list(*p.dict, s.user_dic, EntryKind::user, s.dictionaries, message)) return false;
  s.dictionaries.user_words = words_of_kind(*p.dict, EntryKind::user);  // the next save starts from here
  return true;
}

std::vector<std::string> pipe_candidates(PipeChecker& p, const char* word) {
  const bool markup = p.doc.sc.settings.tex_mode && has_markup(word);
  std::string key = word;
  if (markup) key += '\t';  // read as LaTeX: not the same answer as the plain word
  if (auto it = p.known_candidates.find(key); it != p.known_candidates.end()) return it->second;
  const std::string form = markup ? tex_lookup_form(std::string(word)) : std::string(word);
  std::vector<std::string> words = p.rank(p.suggester, form.c_str());
  if (markup)
    for (std::string& c : words) c = tex_write_back(c, word);
  constexpr std::size_t KEPT = 1 << 14;
  if (p.known_candidates.size() >= KEPT) p.known_candidates.clear();
  p.known_candidates.emplace(std::move(key), words);
  return words;
}
