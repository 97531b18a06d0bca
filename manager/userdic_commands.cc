#include "manager/userdic_commands.h"

#include <cstdio>
#include <memory>
#include <strings.h>

#include "base/file_faults.h"
#include "dict/enumerate.h"
#include "dict/merge.h"
#include "manager/questions.h"
#include "manager/work_output.h"
#include "scan/collect.h"
#include "base/file_helpers.h"
#include "base/path_helpers.h"
#include "base/char_class.h"
#include "word/legitimacy.h"

namespace {

Format format_for(const Manager& m, const std::string& name) {
  const ManagerOptions& o = m.options;
  return choose_format(name, o.format, o.t_on, o.t_off, m.cfg.unnamed_format);
}

// Every code of the class, eight to a line: "%4d=%c  ".
void list_class(Manager& m, std::uint8_t bit) {
  std::string line;
  int items = 0;
  for (int c = 0; c < 256; ++c) {
    if (!(class_of(static_cast<unsigned char>(c)) & bit)) continue;
    char item[16];
    std::snprintf(item, sizeof item, "%4d=%c  ", c, c);
    line += item;
    if (++items % 8 == 0) {
      say(m, "%s\n", line.c_str());
      line.clear();
    }
  }
  if (!line.empty()) say(m, "%s\n", line.c_str());
}

}  // namespace

void read_command(Manager& m) {
  std::string name = m.user_name;
  if (!ask_file_name(m, "Enter the user dictionary name to read :", name)) return;
  m.user_name = name;
  auto in = std::make_unique<DocumentReader>();
  in->format = format_for(m, name);
  in->format_by_first_line = format_by_content(name, m.options.format, m.options.t_on);
  if (is_directory(name)) {
    say_refused(m, "%s.\n\n", is_a_directory(name).c_str());
    return;
  }
  if (target_of(name) == Target::not_a_file || !open_document(*in, name.c_str(), m.options.encoding)) {
    say_refused(m, "Can't open \"%s\".\n\n", name.c_str());
    return;
  }
  if (in->in.nul_at >= 0) {  // anywhere in the file: it was all looked at when opened
    const std::int64_t at = in->in.nul_at;
    close_document(*in);
    say_refused(m, "%s.\n\n", not_a_text_file(name, at).c_str());
    return;
  }
  ScanSettings settings = m.cfg.scan;
  settings.tex_mode = in->format == Format::latex;
  notice(m, "Reading \"%s\"...", name.c_str());
  std::uint32_t added = collect_words(m.dict, *in, name.c_str(), settings, m.commands, CollectPrint{print_to_work, &m});
  close_document(*in);
  notice_done(m);
  say(m, "\n");
  say_done(m, "%lu words read into user dictionary from the file\n  \"%s\".\n\n", static_cast<unsigned long>(added),
           name.c_str());
}

void merge_command(Manager& m) {
  if (dictionary_empty(m, WHICH_USER)) return;
  int n = m.dict.user_count;
  merge_user_into_base(m.dict);
  say_done(m, "%d words moved from UserDic to BaseDic.\n", n);
  say_done(m, "You may want to execute the menu item [BaseDic][Optimize] right now.\n\n");
}

void legal_characters_command(Manager& m) {
  say_done(m, "Legal characters allowed in words:\n");
  list_class(m, WORD_LETTER);
  say_done(m, "Special characters:\n");
  list_class(m, SPECIAL_CHAR);
  say(m, "\n");
}

void legitimacy_command(Manager& m) {
  std::string word;
  if (!ask(m, "Enter a word to test legitimacy : ", word, NAME_BOX)) return;
  if (is_legitimate(word.c_str(), reasons_to_work(m)))
    say_done(m, "[%s] is legitimate.\n\n", word.c_str());
  else
    say_refused(m, "[%s] is NOT legitimate.\n\n", word.c_str());
}
