#include "scan/collect.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "dict/edit.h"
#include "dict/merge.h"
#include "word/tex_letters.h"

namespace {

struct Collector {
  DictTable& t;
  const char* path;
  CollectPrint print;
  std::uint32_t tested = 0, added = 0;

  void say(const char* text) {
    if (print.show) print.show(print.context, text);
  }
};

void tex_notice(void* context, std::uint32_t line, const char* text) {
  Collector& c = *static_cast<Collector*>(context);
  char notice[300];
  std::snprintf(notice, sizeof notice, "\nLine %lu of \"%s\": %s.\n", static_cast<unsigned long>(line), c.path, text);
  c.say(notice);
}

// A mark for every hundredth word tested, the first included.
void word_tested(void* context) {
  Collector& c = *static_cast<Collector*>(context);
  if (++c.tested % 100 == 1) c.say(".");
}

void add_collected(Collector& c, const DocumentReader& d, const FoundWord& f) {
  const std::string form = tex_lookup_form(std::string(f.word));
  if (c.t.user_count >= MAX_USER_WORDS) {
    char notice[200];
    std::snprintf(notice, sizeof notice, "\nUserDic *FULL* at line %u of \"%s\".\n", d.lines, c.path);
    c.say(notice);
    std::snprintf(notice, sizeof notice, "%d words moved from UserDic to BaseDic.\n", c.t.user_count);
    merge_user_into_base(c.t);
    c.say(notice);
  }
  if (insert_word(c.t, form.c_str(), EntryKind::user)) ++c.added;
}

}  // namespace

std::optional<Fault> collect_words(DictTable& t, const char* path, const ScanSettings& settings,
                                   const TexCommands& commands, std::uint32_t& added, CollectPrint print,
                                   std::optional<Encoding> encoding) {
  auto d = std::make_unique<DocumentReader>();
  d->format = settings.tex_mode ? Format::latex : format_of_name(path);
  d->format_by_first_line = format_by_content(path, std::nullopt, settings.tex_mode);
  added = 0;
  if (!open_document(*d, path, encoding)) return fault("Can't find \"%s\".", path);
  added = collect_words(t, *d, path, settings, commands, print);
  close_document(*d);
  return std::nullopt;
}

std::uint32_t collect_words(DictTable& t, DocumentReader& d, const char* path, const ScanSettings& settings,
                            const TexCommands& commands, CollectPrint print) {
  bool was_empty = t.user_count == 0;
  Collector c{t, path, print};
  d.sc.settings = settings;
  d.sc.commands = &commands;
  d.sc.dict = &t;
  d.sc.notice = tex_notice;
  d.sc.notice_context = &c;
  d.on_tested = TestedHook{word_tested, &c};
  restart_state(d);  // with the commands' short verbatim characters
  FoundWord f;
  while (next_document_word(d, WordTest::collected, f)) add_collected(c, d, f);
  if (was_empty && c.added) t.changed &= ~CHANGED_USER;
  return c.added;
}
