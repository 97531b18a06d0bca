#include "checker_screen/action_keys.h"

#include <iterator>

#include "platform/keys.h"

namespace {

// Ctrl-M and Ctrl-R are kept for the hands that learnt them on DOS, where
// the help names no key for them.
constexpr KeyBinding BINDINGS[] = {
    {key::alt('i'), ACT_IGNORE, KeyUse::plain, "Alt-I"},
    {key::SPACE, ACT_IGNORE, KeyUse::ctrl_for_all, "Space"},
    {key::alt('r'), ACT_REPLACE, KeyUse::plain, "Alt-R"},
    {key::ENTER, ACT_REPLACE, KeyUse::highlighted_first, "Enter"},
    {key::alt('m'), ACT_MARK, KeyUse::plain, "Alt-M"},
    {key::alt('g'), ACT_IGNORE_ALL, KeyUse::plain, "Alt-G"},
    {key::TAB, ACT_IGNORE_ALL, KeyUse::plain, "Tab"},
    {key::alt('p'), ACT_REPLACE_ALL, KeyUse::plain, "Alt-P"},
    {key::ctrl('r'), ACT_REPLACE_ALL, KeyUse::plain, "Ctrl-R"},
    {key::CTRL_ENTER, ACT_REPLACE_ALL, KeyUse::unless_highlighted, "Ctrl-Enter"},
    {key::alt('k'), ACT_MARK_ALL, KeyUse::plain, "Alt-K"},
    {key::ctrl('m'), ACT_MARK_ALL, KeyUse::plain, nullptr},
    {key::alt('a'), ACT_ADD_USER, KeyUse::plain, "Alt-A"},
    {key::alt(key::ENTER), ACT_ADD_USER, KeyUse::plain, "Alt-Enter"},
    {key::alt('t'), ACT_ADD_FILE, KeyUse::plain, "Alt-T"},
    {key::alt(']'), ACT_ADD_FILE, KeyUse::plain, "Alt-]"},
    {key::alt('u'), ACT_UNDO, KeyUse::plain, "Alt-U"},
    {key::alt('x'), ACT_EXIT, KeyUse::plain, "Alt-X"},
    {key::ctrl('c'), ACT_EXIT, KeyUse::plain, "Ctrl-C"},  // as a terminal user leaves
};

}  // namespace

const std::span<const KeyBinding> ACTION_BINDINGS{std::begin(BINDINGS), std::end(BINDINGS)};

const KeyBinding* find_binding(std::uint16_t key) {
  for (const KeyBinding& b : BINDINGS)
    if (b.key == key) return &b;
  return nullptr;
}

Action all_form(Action a) {
  switch (a) {
    case ACT_IGNORE: return ACT_IGNORE_ALL;
    case ACT_REPLACE: return ACT_REPLACE_ALL;
    case ACT_MARK: return ACT_MARK_ALL;
    default: return a;
  }
}

int bound_action(const KeyBinding& b, bool ctrl_held, int highlighted) {
  switch (b.use) {
    case KeyUse::plain: break;
    case KeyUse::ctrl_for_all: return ctrl_held ? all_form(b.action) : b.action;
    case KeyUse::highlighted_first: return highlighted >= 0 ? highlighted : b.action;
    case KeyUse::unless_highlighted: return highlighted >= 0 ? -1 : b.action;
  }
  return b.action;
}
