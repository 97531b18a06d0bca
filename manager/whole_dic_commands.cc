#include "manager/whole_dic_commands.h"

#include <string>

#include "dict/enumerate.h"
#include "dict/expand.h"
#include "dict/optimize.h"
#include "manager/questions.h"
#include "manager/work_output.h"

namespace {

void malformed_entry(void* m, const char* bucket_text) {
  std::string text = "\n";
  text += bucket_text;
  text += "\n";
  alert_to_work(m, text.c_str());
}

void dot(void* m) { print_to_work(m, "."); }

const char* spelled(Encoding e) {
  switch (e) {
    case Encoding::utf8: return "UTF-8";
    case Encoding::latin1: return "Latin-1";
    default: return "code page 437";
  }
}

}  // namespace

void optimize_command(Manager& m) {
  if (dictionary_empty(m, WHICH_BASE)) return;
  if (m.dict.user_count) {
    say_refused(m, "UserDic must be empty.\n");
    say(m, "Canceled.\n\n");
    return;
  }
  notice(m, "Optimizing BaseDic ...");
  unsigned absorbed = optimize(m.dict, OptimizeReport{malformed_entry, dot, &m});
  notice_done(m);
  say(m, "\n");
  say_done(m, "Done.  %u words absorbed.\n\n", absorbed);
}

void expand_command(Manager& m) {
  if (dictionary_empty(m, WHICH_BASE)) return;
  std::string name;
  if (!ask(m, "Enter the file name to collect words :", name, NAME_BOX)) return;
  if (ask_to_write(m, name, "file", "Overwrite existing file?") != WriteAnswer::go) return;
  notice(m, "Expanding BaseDict to \"%s\"...", name.c_str());
  // A list for other tools: UTF-8 unless -enc asks for another encoding.
  Encoding e = m.options.encoding.value_or(Encoding::utf8);
  ExpandCount count;
  std::string error;
  bool ok = expand(m.dict, name.c_str(), e, count, error, ExpandProgress{dot, &m});
  notice_done(m);
  say(m, "\n");
  if (!ok) {
    say_refused(m, "The words could not be written: %s.\nNothing was changed.\n\n", error.c_str());
    return;
  }
  say_done(m, "%lu words written to \"%s\" in %s.\n", static_cast<unsigned long>(count.written), name.c_str(),
           spelled(e));
  if (count.left_out)
    say(m, "%lu words left out: %s has no form of one of their letters.\n", static_cast<unsigned long>(count.left_out),
        spelled(e));
  say(m, "\n");
}
