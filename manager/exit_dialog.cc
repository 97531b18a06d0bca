#include "manager/exit_dialog.h"

#include <string>
#include <vector>

#include "dict/enumerate.h"
#include "manager/basedic_commands.h"
#include "manager/work_output.h"
#include "screen/dialogs.h"
#include "screen/input.h"

namespace {

struct ExitChoices {
  std::vector<std::string> labels;
  std::vector<Which> saves;  // per save label, what it saves
  int dont_save = 0, cancel = 0;
};

ExitChoices exit_choices(std::uint8_t changed) {
  ExitChoices c;
  auto offer = [&c](const char* what, Which which) {
    c.labels.push_back(std::string("Save ") + what + "Dic & Exit");
    c.saves.push_back(which);
  };
  if (changed & CHANGED_BASE) offer("Base", WHICH_BASE);
  if (changed & CHANGED_USER) offer("User", WHICH_USER);
  if ((changed & CHANGED_BASE) && (changed & CHANGED_USER)) offer("Base/User", WHICH_BOTH);
  c.dont_save = static_cast<int>(c.labels.size());
  c.labels.push_back("Don't save & Exit");
  c.cancel = c.dont_save + 1;
  c.labels.push_back("Cancel");
  return c;
}

// The base dictionary first, then the user dictionary; true when all that
// `which` names were saved.
bool save_chosen(Manager& m, Which which) {
  for (Which d : {WHICH_BASE, WHICH_USER}) {
    if (!(which & d) || !(m.dict.changed & d)) continue;
    SaveResult r = save_command(m, d);
    if (r == SaveResult::saved) continue;
    if (r == SaveResult::refused) {
      say_done(m, "Give another name if you want to save it.  Hit any key...\n\n");
      zwait_event(m.v);
      wait_release(m.v);
    }
    return false;
  }
  return true;
}

}  // namespace

void exit_dialog(Manager& m) {
  for (;;) {
    std::uint8_t changed = m.dict.changed & (CHANGED_USER | CHANGED_BASE);
    if (!changed) zvideo_done(m.v, 0);
    ExitChoices c = exit_choices(changed);
    int choice = zchoice(m.v, "Save changes?", c.labels, CHOICE_EVERY_SECOND_ROW, m.exit_choice);
    if (choice < 0 || choice == c.cancel) {
      say(m, "Exit canceled.\n\n");
      return;
    }
    m.exit_choice = choice;
    if (choice == c.dont_save) zvideo_done(m.v, 0);
    if (save_chosen(m, c.saves[choice])) zvideo_done(m.v, 0);
  }
}
