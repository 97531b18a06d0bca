#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/video.h"

// The manager's menu bar on row 0 and its pull-down menus. A place of the
// bar is a title index and an item number (items count from 1; 0 is the
// title alone): the caller says what each one runs and which help it has.

// One menu: text[0] is the title as shown on the bar, text[1..] the items.
struct Menu {
  std::vector<std::string> text;
  int column = 0;  // of the title's leading blank on row 0
  int width = 0;   // of the pull-down's items: the longest text + 2
  int key = -1;    // the title's letter that opens it with Alt, shown in its own colour
  int items() const { return static_cast<int>(text.size()) - 1; }
};

// Where the highlight is: a title on the bar (item 0), or an item of the
// open pull-down.
struct MenuPlace {
  int title = 0;
  int item = 0;
  bool open = false;
  bool operator==(const MenuPlace&) const = default;
};

struct MenuBar {
  std::vector<Menu> menus;
  MenuPlace at;
  std::vector<int> remembered;  // per menu, the item last chosen in it
  CellBuffer under;             // the cells under the open pull-down
};

// What the menu loop hands on, each with the caller's context.
struct MenuHooks {
  void* context = nullptr;
  void (*command)(void* context, int title, int item) = nullptr;
  void (*exit)(void* context) = nullptr;          // Alt-X
  void (*help)(void* context, int title, int item) = nullptr;  // F1 on a place
  bool (*scroll)(void* context, std::uint16_t key) = nullptr;  // keys for the work area
};

// Words separated by white space: the title, then the items, in which '~'
// stands for a blank.
Menu parse_menu(const char* definition);

// A menu of these texts, the title first, as wide as its longest item.
Menu make_menu(std::vector<std::string> text);

// Lays the titles out from column 1 on and draws the bar with the last
// title highlighted. Each title's Alt letter is its first one that no title
// before it has taken (and not X, which exits).
void menu_setup(Video& v, MenuBar& bar, std::vector<Menu> menus);

// The same for menus given as definitions (parse_menu).
void menu_setup(Video& v, MenuBar& bar, const std::vector<const char*>& definitions);

// One event of the menu loop: a key, or a button press (the pointer's cell
// says where).
void menu_event(Video& v, MenuBar& bar, std::uint16_t event, const MenuHooks& hooks);

// Events until the program ends.
[[noreturn]] void menu_loop(Video& v, MenuBar& bar, const MenuHooks& hooks);
