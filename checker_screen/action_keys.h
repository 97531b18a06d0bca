#pragma once

#include <cstdint>
#include <span>

#include "checker_screen/action_panel.h"

// How a key's action depends on the moment it is typed.
enum class KeyUse : std::uint8_t {
  plain,             // always its action
  ctrl_for_all,      // with Ctrl held, the action's "all" form (Ctrl-Space)
  highlighted_first, // the highlighted action, where one is (Enter)
  unless_highlighted // nothing while an action is highlighted (Ctrl-Enter)
};

// One key of the action panel: the action it takes and its name as the
// help topic of the panel lists it.
struct KeyBinding {
  std::uint16_t key;
  Action action;
  KeyUse use;
  const char* name;
};

// Every key of the action panel, in the order the help lists them.
extern const std::span<const KeyBinding> ACTION_BINDINGS;

// The binding of a key, or null.
const KeyBinding* find_binding(std::uint16_t key);

// The action a bound key takes now: `ctrl_held` as the keyboard says,
// `highlighted` the highlighted action or -1. -1 for none.
int bound_action(const KeyBinding& b, bool ctrl_held, int highlighted);

// The "all" form of an action: iGnore all for Ignore, rePlace all for
// Replace, marK all for Mark; any other action itself.
Action all_form(Action a);
