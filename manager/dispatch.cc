#include "manager/dispatch.h"

#include <cstdlib>
#include <cstring>

#include "base/dir_list.h"
#include "base/error.h"
#include "base/path_helpers.h"
#include "base/parse0.h"
#include "base/pattern.h"
#include "dict/enumerate.h"
#include "help_seek.h"
#include "manager/basedic_commands.h"
#include "manager/exit_dialog.h"
#include "manager/menus.h"
#include "manager/questions.h"
#include "manager/startup.h"
#include "manager/userdic_commands.h"
#include "manager/whole_dic_commands.h"
#include "manager/work_output.h"
#include "screen/help_file.h"
#include "screen/help_viewer.h"

namespace {

// What the user typed (code page 437, as the screen holds it) as the file
// system spells it, in the encoding of the user's locale.
std::string as_file_system_name(const std::string& typed) {
  std::string out;
  for (unsigned char c : typed) append_encoded(out, locale_encoding(), c);
  return out;
}

// The folder a pattern names ("notes/*.txt", "~/notes/*.txt"), ending in
// '/'; the current one for a bare pattern.
std::string folder_of_pattern(const std::string& p) {
  std::string folder = p.substr(0, dir_length(p));
  if (folder.empty()) return "./";
  const char* home = std::getenv("HOME");
  if (folder.rfind("~/", 0) == 0 && home && *home) folder = std::string(home) + folder.substr(1);
  return as_file_system_name(folder);
}

// File Directory: the files of the folder each pattern names (the current
// one unless it names another) whose names match it.
void directory_command(Manager& m) {
  std::string patterns = m.cfg.file_patterns;
  if (!ask(m, "Enter file-name patterns : ", patterns, PATTERNS_BOX)) return;
  m.cfg.file_patterns = patterns;
  std::vector<std::string> pieces;
  if (auto f = parse0(patterns, pieces)) raise_fault(*f);
  for (const std::string& p : pieces) {
    std::string names = p.substr(dir_length(p));
    if (names.empty() || !pattern_ok(names)) {
      say_refused(m, "[%s] is NOT legal pattern\n", p.c_str());
      continue;
    }
    DirListing l = dir_list(folder_of_pattern(p), as_file_system_name(names));
    if (l.error) {
      say_refused(m, "Can't read the folder of [%s]: %s.\n", p.c_str(), std::strerror(l.error));
      continue;
    }
    say_done(m, "Files matching [%s]:\n", p.c_str());
    for (const std::string& line : dir_lines(l, locale_encoding())) say(m, "%s\n", line.c_str());
    if (l.cut) {
      say_refused(m, "More than %d files match [%s].\n", DIR_LIST_MAX, p.c_str());
      say_refused(m, "Some files are not picked up.\n");
    }
  }
  say(m, "\n");
}

void on_command(void* m, int title, int item) {
  if (const MenuItem* i = menu_item(title, item)) run_command(*static_cast<Manager*>(m), i->command);
}
void on_exit(void* m) { exit_dialog(*static_cast<Manager*>(m)); }
void on_help(void* m, int title, int item) { show_manager_help(*static_cast<Manager*>(m), menu_help_topic(title, item)); }
bool on_scroll(void* m, std::uint16_t key) {
  auto& mgr = *static_cast<Manager*>(m);
  return work_scroll_key(mgr.v, mgr.work, key);
}

}  // namespace

void show_manager_help(Manager& m, int topic) {
  HelpTopic t = load_topic(*m.v.profile, topic, m.dirs.program_dir, HELP_SEEK);
  show_help_page(m.v, t);
}

void run_command(Manager& m, Command c) {
  switch (c) {
    case Command::directory: directory_command(m); break;
    case Command::clear_screen: work_clear(m.v, m.work); break;
    case Command::save_screen: work_save(m.v, m.work); break;
    case Command::exit: exit_dialog(m); break;
    case Command::load_base: load_command(m); break;
    case Command::save_base: save_command(m, WHICH_BASE); break;
    case Command::insert_word: insert_command(m); break;
    case Command::delete_word: delete_word_command(m); break;
    case Command::delete_words: delete_words_command(m); break;
    case Command::count_base: count_command(m, WHICH_BASE, Tally::count); break;
    case Command::find_base: count_command(m, WHICH_BASE, Tally::find); break;
    case Command::clear_base: clear_command(m, WHICH_BASE); break;
    case Command::optimize_base: optimize_command(m); break;
    case Command::expand_base: expand_command(m); break;
    case Command::read_user: read_command(m); break;
    case Command::save_user: save_command(m, WHICH_USER); break;
    case Command::count_user: count_command(m, WHICH_USER, Tally::count); break;
    case Command::find_user: count_command(m, WHICH_USER, Tally::find); break;
    case Command::clear_user: clear_command(m, WHICH_USER); break;
    case Command::merge_user: merge_command(m); break;
    case Command::legal_characters: legal_characters_command(m); break;
    case Command::legitimacy: legitimacy_command(m); break;
    case Command::count_both: count_command(m, WHICH_BOTH, Tally::count); break;
    case Command::find_both: count_command(m, WHICH_BOTH, Tally::find); break;
    case Command::clear_both: clear_command(m, WHICH_BOTH); break;
    // The Help menu's pages are topics of their own; F1 on an item shows
    // what the item does.
    case Command::about: show_manager_help(m, 401); break;
    case Command::getting_help: show_manager_help(m, 402); break;
    case Command::keyboard_and_mouse: show_manager_help(m, 4030); break;
    case Command::configuration: show_manager_help(m, 4040); break;
    case Command::manual: show_manager_help(m, 4050); break;
  }
}

MenuHooks manager_hooks(Manager& m) { return MenuHooks{&m, on_command, on_exit, on_help, on_scroll}; }

void run_manager(Manager& m, const Backend& backend) {
  start_manager_screen(m, backend);
  menu_loop(m.v, m.bar, manager_hooks(m));
}
