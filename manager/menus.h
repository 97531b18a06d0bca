#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "screen/menu.h"

// What an item of vocabox's menus does.
enum class Command : std::uint8_t {
  directory, clear_screen, save_screen, exit,
  load_base, save_base, insert_word, delete_word, delete_words, count_base, find_base, clear_base, optimize_base,
  expand_base,
  read_user, save_user, count_user, find_user, clear_user, merge_user,
  legal_characters, legitimacy, count_both, find_both, clear_both,
  about, getting_help, keyboard_and_mouse, configuration, manual,
};

// An item of a pull-down: its label, its command and the help topic F1
// shows on it (the topics of kavlin.hlp, which keeps them fixed).
struct MenuItem {
  const char* label;
  Command command;
  int help_topic;
};

// A title of the bar and its items. A title's letter that opens it with
// Alt is chosen by the toolkit.
struct MenuTitle {
  const char* label;
  int help_topic;
  std::span<const MenuItem> items;
};

// File, BaseDic, UserDic, Utilities, Help.
extern const std::span<const MenuTitle> MANAGER_MENUS;

// The item at a place of the bar (items count from 1), or null: a title,
// or no item there.
const MenuItem* menu_item(int title, int item);

// The help topic of a place: its item's, or its title's for item 0.
int menu_help_topic(int title, int item);

// The menus as the toolkit draws them.
std::vector<Menu> manager_menus();
