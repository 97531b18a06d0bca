#include "scan/collect.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/char_class.h"
#include "base/error.h"
#include "dict/case_lookup.h"
#include "dict/edit.h"
#include "dict/merge.h"
#include "scan/tex_scan.h"
#include "word/legitimacy.h"

namespace {

struct FileLines {
  std::FILE* f;
  unsigned line = 0;
  char* buf = nullptr;  // getline's, grown to the longest line
  std::size_t size = 0;
};

// A whole line as stored, its line end included.
bool read_line(void* context, std::string& text) {
  auto* in = static_cast<FileLines*>(context);
  ssize_t n = ::getline(&in->buf, &in->size, in->f);
  if (n < 0) return false;
  ++in->line;
  text.assign(in->buf, static_cast<std::size_t>(n));
  return true;
}

struct Collector {
  DictTable& t;
  const char* path;
  ScanContext sc;
  FileLines in;
  CollectPrint print;
  std::uint32_t candidates = 0, added = 0;

  void say(const char* text) {
    if (print) print(text);
  }

  void word_end(WordScan& w) {
    --w.n;
    if (w.too_long || w.n - w.markup < sc.settings.min_len || w.n > MAX_WORD_LEN) return;
    w.word[w.n] = 0;
    if (++candidates % 100 == 1) say(".");
    if (!is_legitimate(w.word, false) || check_word_case(t, w.word, w.n)) return;
    if (t.user_count >= MAX_USER_WORDS) {
      char notice[200];
      std::snprintf(notice, sizeof notice, "\nUserDic *FULL* at line %u of \"%s\".\n", in.line, path);
      say(notice);
      merge_user_into_base(t);
    }
    if (insert_word(t, w.word, EntryKind::user, false)) ++added;
  }

  // One line, from its first character; the escape state and any open
  // region go on into the next line.
  void scan_line(WordScan& w, std::string& line, char* skip_until) {
    const ScanSettings& s = sc.settings;
    const char* text = line.c_str();
    for (int pos = 0;;) {
      char c = text[pos];
      if (c) ++pos;
      if (skip_until[0]) {
        if (region_char(sc, w, c, text, pos, skip_until) == RegionStep::line_ends) return;
        continue;
      }
      w.store(c);
      if (is_word_letter(static_cast<unsigned char>(c))) continue;
      if (c == '\'') {
        apostrophe_rule(sc, w, text, pos);
      } else if (s.tex_mode && (c == '{' || c == '\\')) {
        TexStep step = c == '{' ? brace_in_word(sc, w, text, pos) : backslash_in_word(sc, w, line, pos, skip_until);
        text = line.c_str();
        if (step == TexStep::goes_on) continue;
        if (step == TexStep::line_ends) {
          w.reset();
          return;
        }
      }
      word_end(w);
      w.reset();
      if (!c || c == '\r' || c == '\n') return;
      if (s.tex_mode && c == '%' && s.percent_ignore) return;
      if (s.tex_mode && c == '$' && s.math_ignore) open_dollar_math(text, pos, skip_until);
    }
  }
};

}  // namespace

std::uint32_t collect_words(DictTable& t, const char* path, const ScanSettings& settings,
                            const TexCommands& commands, CollectPrint print) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) zerror("Can't find \"%s\".", path);
  bool was_empty = t.user_count == 0;
  Collector c{t, path, ScanContext{}, FileLines{f}, print};
  c.sc.settings = settings;
  c.sc.commands = &commands;
  c.sc.dict = &t;
  c.sc.checker_test = false;
  c.sc.fetch = read_line;
  c.sc.fetch_context = &c.in;
  WordScan w;
  std::string line;
  char skip_until[SKIP_MAX + 1] = "";
  while (read_line(&c.in, line)) c.scan_line(w, line, skip_until);
  std::free(c.in.buf);
  std::fclose(f);
  if (was_empty && c.added) t.changed &= ~CHANGED_USER;
  return c.added;
}
