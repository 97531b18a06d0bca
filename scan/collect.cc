#include "scan/collect.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/error.h"
#include "base/line_input.h"
#include "dict/case_lookup.h"
#include "dict/edit.h"
#include "dict/merge.h"
#include "scan/tex_scan.h"
#include "word/legitimacy.h"
#include "word/tex_letters.h"

namespace {

struct FileLines {
  LineInput& in;
  TextLine read;
  unsigned line = 0;
};

// A whole line, as the scanner sees it.
bool next_line(void* context, std::string& text) {
  auto* f = static_cast<FileLines*>(context);
  if (!read_line(f->in, f->read)) return false;
  ++f->line;
  text.swap(f->read.text);
  return true;
}

struct Collector {
  DictTable& t;
  const char* path;
  ScanContext sc;
  FileLines& in;
  CollectPrint print;
  std::uint32_t candidates = 0, added = 0;

  void say(const char* text) {
    if (print.show) print.show(print.context, text);
  }
};

bool collect_word_end(void* context, ScanContext& sc, WordScan& w) {
  Collector& c = *static_cast<Collector*>(context);
  if (++c.candidates % 100 == 1) c.say(".");
  if (!is_legitimate(w.word) || holds_foreign_letter(sc, w.word, w.n)) return false;
  char buf[WORD_STORE + 1];
  int len;
  char* form = lookup_form(w, buf, len);
  if (check_word_case(c.t, form, len)) return false;
  if (c.t.user_count >= MAX_USER_WORDS) {
    char notice[200];
    std::snprintf(notice, sizeof notice, "\nUserDic *FULL* at line %u of \"%s\".\n", c.in.line, c.path);
    c.say(notice);
    std::snprintf(notice, sizeof notice, "%d words moved from UserDic to BaseDic.\n", c.t.user_count);
    merge_user_into_base(c.t);
    c.say(notice);
  }
  if (insert_word(c.t, form, EntryKind::user)) ++c.added;
  return false;
}

void tex_notice(void* context, std::uint32_t line, const char* text) {
  Collector& c = *static_cast<Collector*>(context);
  char notice[300];
  std::snprintf(notice, sizeof notice, "\nLine %lu of \"%s\": %s.\n", static_cast<unsigned long>(line), c.path, text);
  c.say(notice);
}

}  // namespace

std::uint32_t collect_words(DictTable& t, const char* path, const ScanSettings& settings,
                            const TexCommands& commands, CollectPrint print, std::optional<Encoding> encoding) {
  auto in = std::make_unique<LineInput>();
  if (!open_line_input(*in, path, encoding)) zerror("Can't find \"%s\".", path);
  std::uint32_t added = collect_words(t, *in, path, settings, commands, print);
  close_line_input(*in);
  return added;
}

std::uint32_t collect_words(DictTable& t, LineInput& in, const char* path, const ScanSettings& settings,
                            const TexCommands& commands, CollectPrint print) {
  FileLines lines{in, {}, 0};
  bool was_empty = t.user_count == 0;
  Collector c{t, path, ScanContext{}, lines, print};
  c.sc.settings = settings;
  c.sc.commands = &commands;
  c.sc.dict = &t;
  c.sc.checker_test = false;
  c.sc.fetch = next_line;
  c.sc.fetch_context = &lines;
  c.sc.notice = tex_notice;
  c.sc.notice_context = &c;
  c.sc.foreign_letters = in.encoding != Encoding::cp437;  // for the whole file: nothing slips through
  // The escape state and any open region go on from line to line.
  WordScan w;
  TexState state;
  start_tex_state(state, commands);
  std::string line;
  while (next_line(&lines, line)) {
    c.sc.line = c.in.line;
    int pos = 0;
    scan_words(c.sc, w, line, pos, state, collect_word_end, &c);
  }
  if (settings.tex_mode) end_tex_input(c.sc, state);
  if (was_empty && c.added) t.changed &= ~CHANGED_USER;
  return c.added;
}
