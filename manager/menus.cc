#include "manager/menus.h"

#include <iterator>

namespace {

constexpr MenuItem FILE_ITEMS[] = {
    {"Directory", Command::directory, 1},
    {"Clear Screen", Command::clear_screen, 2},
    {"Save Screen", Command::save_screen, 3},
    {"Exit=Alt-X", Command::exit, 4},
};

constexpr MenuItem BASE_ITEMS[] = {
    {"Load", Command::load_base, 101},
    {"Save", Command::save_base, 102},
    {"Insert a word", Command::insert_word, 103},
    {"Delete a word", Command::delete_word, 104},
    {"Delete Words", Command::delete_words, 105},
    {"Count", Command::count_base, 106},
    {"Find", Command::find_base, 107},
    {"Clear", Command::clear_base, 108},
    {"Optimize", Command::optimize_base, 109},
    {"Expand", Command::expand_base, 110},
};

constexpr MenuItem USER_ITEMS[] = {
    {"Read", Command::read_user, 201},
    {"Save", Command::save_user, 202},
    {"Count", Command::count_user, 203},
    {"Find", Command::find_user, 204},
    {"Clear", Command::clear_user, 205},
    {"Merge to BaseDic", Command::merge_user, 206},
};

constexpr MenuItem UTILITY_ITEMS[] = {
    {"Legal Characters", Command::legal_characters, 301},
    {"Legitimacy", Command::legitimacy, 302},
    {"Count", Command::count_both, 303},
    {"Find", Command::find_both, 304},
    {"Clear", Command::clear_both, 305},
};

constexpr MenuItem HELP_ITEMS[] = {
    {"About", Command::about, 401},
    {"Getting Help", Command::getting_help, 402},
    {"Keyboard & Mouse", Command::keyboard_and_mouse, 403},
    {"Configuration", Command::configuration, 404},
    {"Manual", Command::manual, 405},
};

constexpr MenuTitle TITLES[] = {
    {"File", 0, FILE_ITEMS},
    {"BaseDic", 100, BASE_ITEMS},
    {"UserDic", 200, USER_ITEMS},
    {"Utilities", 300, UTILITY_ITEMS},
    {"Help=F1", 400, HELP_ITEMS},
};

}  // namespace

const std::span<const MenuTitle> MANAGER_MENUS{std::begin(TITLES), std::end(TITLES)};

const MenuItem* menu_item(int title, int item) {
  if (title < 0 || title >= static_cast<int>(MANAGER_MENUS.size())) return nullptr;
  const std::span<const MenuItem> items = MANAGER_MENUS[title].items;
  return item >= 1 && item <= static_cast<int>(items.size()) ? &items[item - 1] : nullptr;
}

int menu_help_topic(int title, int item) {
  if (const MenuItem* i = menu_item(title, item)) return i->help_topic;
  return title >= 0 && title < static_cast<int>(MANAGER_MENUS.size()) ? MANAGER_MENUS[title].help_topic : -1;
}

std::vector<Menu> manager_menus() {
  std::vector<Menu> menus;
  for (const MenuTitle& t : MANAGER_MENUS) {
    std::vector<std::string> text = {t.label};
    for (const MenuItem& i : t.items) text.emplace_back(i.label);
    menus.push_back(make_menu(std::move(text)));
  }
  return menus;
}
