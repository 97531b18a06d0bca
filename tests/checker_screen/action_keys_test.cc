// The action panel's keys: one table, which the help and the labels follow.
#include "checker_screen/action_keys.h"

#include <cctype>

#include "base/profile.h"
#include "help_seek.h"
#include "platform/keys.h"
#include "screen/help_file.h"
#include "test_support.h"

namespace {

// The keys column of help topic 10 for each action: the text right of the
// action's name on its line and on the lines below it, up to the next
// action.
std::vector<std::string> help_keys_by_action() {
  HelpTopic t = load_topic(kavlin_profile, 10, KAVLIN_HLP_DIR, HELP_SEEK);
  const char* names[ACTION_COUNT] = {"Ignore ",   "Replace ", "Mark ",  "iGnore all ", "rePlace all ",
                                     "marK all ", "Add to ",  "add To ", "Undo ",      "eXit "};
  constexpr std::size_t KEYS_COLUMN = 49;
  std::vector<std::string> keys(ACTION_COUNT);
  int in = -1;
  for (const std::string& marked : t.lines) {
    std::string line;  // as shown: the emphasis markers take no cell
    for (char c : marked)
      if (static_cast<unsigned char>(c) >= ' ') line += c;
    for (int a = 0; a < ACTION_COUNT; ++a)
      if (line.find(names[a]) == 2) in = a;
    if (line.empty()) in = -1;
    if (in >= 0 && line.size() > KEYS_COLUMN) keys[in] += line.substr(KEYS_COLUMN) + " ";
  }
  return keys;
}

TEST(ActionKeys, EveryBindingIsInTheHelpAndOnItsLabel) {
  const std::vector<std::string> help = help_keys_by_action();
  ActionPanel p;
  set_action_labels(p, "user.dic", "file.dic");
  for (int a = 0; a < ACTION_COUNT; ++a) EXPECT_FALSE(help[a].empty()) << "action " << a << " has no keys in the help";
  for (const KeyBinding& b : ACTION_BINDINGS) {
    if (!b.name) continue;  // kept for old hands, not taught
    const std::string name = b.name;
    EXPECT_NE(help[b.action].find(name), std::string::npos) << name << " not among the keys of action " << b.action;
    if (b.use == KeyUse::ctrl_for_all) {
      EXPECT_NE(help[all_form(b.action)].find("Ctrl-" + name), std::string::npos) << name;
    }
    // An Alt letter is the label's highlighted letter.
    if (name.size() == 5 && name.starts_with("Alt-") && std::isalpha(static_cast<unsigned char>(name[4]))) {
      const ActionLabel& at = ACTION_AT[b.action];
      EXPECT_EQ(std::toupper(static_cast<unsigned char>(p.label[b.action][at.hot])), name[4]) << name;
    }
  }
}

TEST(ActionKeys, WhatABindingDoesDependsOnTheMoment) {
  const KeyBinding* space = find_binding(key::SPACE);
  const KeyBinding* enter = find_binding(key::ENTER);
  const KeyBinding* ctrl_enter = find_binding(key::CTRL_ENTER);
  ASSERT_TRUE(space && enter && ctrl_enter);
  EXPECT_EQ(bound_action(*space, false, -1), ACT_IGNORE);
  EXPECT_EQ(bound_action(*space, true, -1), ACT_IGNORE_ALL);
  EXPECT_EQ(bound_action(*enter, false, -1), ACT_REPLACE);
  EXPECT_EQ(bound_action(*enter, false, ACT_MARK), ACT_MARK);
  EXPECT_EQ(bound_action(*ctrl_enter, false, -1), ACT_REPLACE_ALL);
  EXPECT_EQ(bound_action(*ctrl_enter, false, ACT_MARK), -1);
  EXPECT_EQ(find_binding(key::typed('q')), nullptr);
  // No key is bound twice.
  for (const KeyBinding& a : ACTION_BINDINGS)
    for (const KeyBinding& b : ACTION_BINDINGS) EXPECT_TRUE(&a == &b || a.key != b.key) << a.name;
}

}  // namespace
