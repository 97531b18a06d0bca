#pragma once

#include <cstdint>
#include <string>

#include "checker/driver.h"
#include "checker_screen/action_panel.h"
#include "dict/table.h"
#include "screen/video.h"

struct Session;

// The word action menu: shows the offered word in its context with its
// candidates, takes the user's choice through the action panel, confirms
// it where needed, adds to the dictionaries, and logs it.
struct ActionMenu {
  Video* v = nullptr;
  DictTable* dict = nullptr;
  CheckRun* run = nullptr;
  const Session* session = nullptr;
  ActionPanel panel;
  int last_add = 0;       // 0, or the add action used last
  long long file_size = 0;
  std::string unsaved;    // what saving the dictionaries could not do
};

void init_action_menu(ActionMenu& m, Video& v, DictTable& dict, CheckRun& run, const Session& s);

// The driver's decision hook.
Decision choose_action(void* menu, const JournalEntry& entry, const char* line, int position);

// The undo box for a decision about to be taken back, and the notice when
// there is none.
int undo_choice(void* menu, const CheckRun& run, const JournalEntry& target);
void nothing_to_undo(void* menu);

// The log line of the latest manual decision at (include) or before entry k.
void show_last_decision(ActionMenu& m, int k, bool include);

// A LaTeX notice that no word has been shown with yet, which the user must
// not miss; else the same as show_last_decision.
void show_notice_or_last_decision(ActionMenu& m, int k, bool include);

// The action code an event selects, or -1 (Ctrl-Enter with an action
// highlighted, and events that select nothing).
int event_action(Video& v, std::uint16_t event, const ActionPanel& p);
