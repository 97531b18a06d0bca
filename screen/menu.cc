#include "screen/menu.h"

#include "base/char_class.h"
#include "screen/input.h"
#include "screen/print.h"

namespace {

bool is_word_char(char c) { return static_cast<unsigned char>(c) > ' ' && c != 0x7F; }

// --- Drawing -------------------------------------------------------------

void draw_title(Video& v, const MenuBar& bar, int t, Role role) {
  const Menu& m = bar.menus[t];
  zputs_at(v, m.column, 0, (" " + m.text[0] + " ").c_str(), role_attr(v, role));
  if (role == ROLE_MENU_BAR && m.key >= 0)
    zputs_at(v, m.column + 1 + m.key, 0, std::string(1, m.text[0][m.key]).c_str(), role_attr(v, ROLE_MENU_KEY));
}

// An item fills the pull-down's width, so a highlight is one even bar.
void draw_item(Video& v, const MenuBar& bar, int t, int i, Role role) {
  const Menu& m = bar.menus[t];
  std::string text = " " + m.text[i];
  text.resize(m.width, ' ');
  zputs_at(v, m.column, i + 1, text.c_str(), role_attr(v, role));
}

void draw_element(Video& v, const MenuBar& bar, const MenuPlace& p, Role role) {
  if (p.open)
    draw_item(v, bar, p.title, p.item, role);
  else
    draw_title(v, bar, p.title, role);
}

struct DropRect {
  int left, right, bottom;  // the frame; the shadow takes two columns and a row more
};

DropRect drop_rect(const Menu& m) { return {m.column - 1, m.column + m.width, m.items() + 2}; }

void open_pulldown(Video& v, MenuBar& bar, int t) {
  DropRect r = drop_rect(bar.menus[t]);
  zsave(v, r.left, r.right + 2, 1, r.bottom + 1, bar.under);
  zpush_color(v, role_attr(v, ROLE_MENU_BAR));
  zbox(v, r.left, r.right, 1, r.bottom);
  for (int i = 1; i <= bar.menus[t].items(); ++i) draw_item(v, bar, t, i, ROLE_MENU_BAR);
  zpop_color(v);
  zshadow(v, r.left, r.right, 1, r.bottom);
}

void close_pulldown(Video& v, const MenuBar& bar, int t) {
  DropRect r = drop_rect(bar.menus[t]);
  zrestore(v, r.left, r.right + 2, 1, r.bottom + 1, bar.under);
}

void draw_bar(Video& v, const MenuBar& bar) {
  zpush_color(v, role_attr(v, ROLE_MENU_BAR));
  zgotoxy(v, 0, 0);
  std::string row = " ";
  for (const Menu& m : bar.menus) row += " " + m.text[0] + " ";
  zrputs(v, row.c_str());
  zclreol(v, 79);
  zpop_color(v);
  for (int t = 0; t < static_cast<int>(bar.menus.size()); ++t) draw_title(v, bar, t, ROLE_MENU_BAR);
}

// The first letter of each title that no earlier title has taken; X is
// Alt-X, the way out, everywhere.
void choose_keys(MenuBar& bar) {
  std::string taken = "x";
  for (Menu& m : bar.menus) {
    const std::string& title = m.text[0];
    for (int i = 0; i < static_cast<int>(title.size()) && title[i] != '='; ++i) {
      char c = static_cast<char>(ascii_lower(static_cast<unsigned char>(title[i])));
      if (c >= 'a' && c <= 'z' && taken.find(c) == std::string::npos) {
        m.key = i;
        taken += c;
        break;
      }
    }
  }
}

// The menu that Alt and the key opens, or -1.
int menu_of_alt_key(const MenuBar& bar, std::uint16_t k) {
  for (int t = 0; t < static_cast<int>(bar.menus.size()); ++t) {
    const Menu& m = bar.menus[t];
    if (m.key < 0) continue;
    auto c = static_cast<char>(ascii_lower(static_cast<unsigned char>(m.text[0][m.key])));
    if (k == key::alt(c) || k == key::alt(static_cast<char>(c - 'a' + 'A'))) return t;
  }
  return -1;
}

// Redraws what changed between `from` and the bar's place now.
void transition(Video& v, MenuBar& bar, const MenuPlace& from) {
  const MenuPlace& to = bar.at;
  if (from == to) return;
  if (!from.open) {
    if (to.open) open_pulldown(v, bar, to.title);
    draw_element(v, bar, from, ROLE_MENU_BAR);
    draw_element(v, bar, to, ROLE_MENU_SELECT);
    return;
  }
  if (!to.open || from.title != to.title) close_pulldown(v, bar, from.title);
  if (to.open && from.title != to.title) open_pulldown(v, bar, to.title);
  if (to.open && from.title == to.title) draw_element(v, bar, from, ROLE_MENU_BAR);
  draw_element(v, bar, to, ROLE_MENU_SELECT);
}

// --- Moving --------------------------------------------------------------

void open_at(MenuBar& bar, int t) { bar.at = {t, bar.remembered[t], true}; }
void close_menu(MenuBar& bar) { bar.at = {bar.at.title, 0, false}; }

void choose(MenuBar& bar, int item) {
  bar.remembered[bar.at.title] = item;
  bar.at.item = item;
}

// Closes the pull-down (drawn at once) and runs the item.
void run_item(Video& v, MenuBar& bar, int item, const MenuHooks& hooks) {
  MenuPlace from = bar.at;
  bar.remembered[bar.at.title] = item;
  close_menu(bar);
  transition(v, bar, from);
  if (hooks.command) hooks.command(hooks.context, bar.at.title, item);
}

void bar_key(MenuBar& bar, std::uint16_t k) {
  int last = static_cast<int>(bar.menus.size()) - 1;
  int& t = bar.at.title;
  if (k == key::LEFT && t > 0) --t;
  if (k == key::RIGHT && t < last) ++t;
  if (k == key::HOME) t = 0;
  if (k == key::END) t = last;
  if (k == key::ENTER || k == key::DOWN) open_at(bar, t);
}

void open_key(MenuBar& bar, std::uint16_t k) {
  int last = static_cast<int>(bar.menus.size()) - 1;
  int t = bar.at.title, n = bar.menus[t].items();
  int r = bar.remembered[t];
  if (k == key::UP) {  // round from the first item to the last, and back
    choose(bar, r == 1 ? n : r - 1);
  } else if (k == key::DOWN) {
    choose(bar, r == n ? 1 : r + 1);
  } else if (k == key::HOME) {
    choose(bar, 1);
  } else if (k == key::END) {
    choose(bar, n);
  } else if (k == key::LEFT) {
    if (t > 0) open_at(bar, t - 1);
  } else if (k == key::RIGHT) {
    if (t < last) open_at(bar, t + 1);
  } else if (k == key::ESC) {
    close_menu(bar);
  }
}

// --- The mouse -----------------------------------------------------------

// The title whose span on row 0 holds the column: from its column to the
// next title's column; the last one ends after its trailing blank.
int title_at(const MenuBar& bar, int col) {
  for (int t = 0; t < static_cast<int>(bar.menus.size()); ++t) {
    const Menu& m = bar.menus[t];
    int end = t + 1 < static_cast<int>(bar.menus.size()) ? bar.menus[t + 1].column
                                                          : m.column + static_cast<int>(m.text[0].size()) + 1;
    if (col >= m.column && col <= end) return t;
  }
  return -1;
}

// Acts on the cell under the pointer; true when that ends the interaction.
// `act` is set for a press or a release, clear while the pointer is dragged.
bool act_on_cell(Video& v, MenuBar& bar, int col, int row, bool act, const MenuHooks& hooks) {
  MenuPlace from = bar.at;
  int t = row == 0 ? title_at(bar, col) : -1;
  if (t >= 0) {
    open_at(bar, t);
    transition(v, bar, from);
    return false;
  }
  if (!bar.at.open) return act;
  DropRect r = drop_rect(bar.menus[bar.at.title]);
  bool inside = col >= r.left && col <= r.right && row >= 1 && row <= r.bottom;
  if (inside) {
    if (col == r.left || col == r.right || row == 1 || row == r.bottom) return false;
    if (act) {
      run_item(v, bar, row - 1, hooks);
      return true;
    }
    choose(bar, row - 1);
    transition(v, bar, from);
    return false;
  }
  if (!act) return false;
  close_menu(bar);
  transition(v, bar, from);
  return true;
}

void mouse_press(Video& v, MenuBar& bar, std::uint16_t e, const MenuHooks& hooks) {
  if (e == RIGHT_PRESSED) {
    MenuPlace from = bar.at;
    close_menu(bar);
    transition(v, bar, from);
    wait_release(v);
    return;
  }
  int col, row;
  pointer_cell(v, col, row);
  bool done = act_on_cell(v, bar, col, row, true, hooks);
  while (!done) {
    std::uint16_t k = zpoll(v, false);
    int c, r;
    pointer_cell(v, c, r);
    if (k == LEFT_RELEASED) {
      act_on_cell(v, bar, c, r, true, hooks);
      break;
    }
    if (k == key::F1) {
      if (hooks.help) hooks.help(hooks.context, bar.at.title, bar.at.item);
      break;
    }
    if (c != col || r != row) {
      col = c, row = r;
      act_on_cell(v, bar, col, row, false, hooks);
    }
  }
  wait_release(v);
}

bool is_scroll_only_key(std::uint16_t k) {
  return k == key::CTRL_UP || k == key::CTRL_DOWN || k == key::PGUP || k == key::PGDN || k == key::CTRL_PGUP ||
         k == key::CTRL_PGDN || k == key::WHEEL_UP || k == key::WHEEL_DOWN;
}

}  // namespace

Menu parse_menu(const char* definition) {
  Menu m;
  for (const char* p = definition; *p;) {
    while (*p && !is_word_char(*p)) ++p;
    const char* start = p;
    while (is_word_char(*p)) ++p;
    if (p == start) break;
    std::string word(start, p);
    if (!m.text.empty())
      for (char& c : word)
        if (c == '~') c = ' ';
    m.text.push_back(word);
  }
  return make_menu(m.text);
}

Menu make_menu(std::vector<std::string> text) {
  Menu m;
  m.text = std::move(text);
  for (const std::string& s : m.text) m.width = std::max(m.width, static_cast<int>(s.size()) + 2);
  return m;
}

void menu_setup(Video& v, MenuBar& bar, const std::vector<const char*>& definitions) {
  std::vector<Menu> menus;
  for (const char* d : definitions) menus.push_back(parse_menu(d));
  menu_setup(v, bar, std::move(menus));
}

void menu_setup(Video& v, MenuBar& bar, std::vector<Menu> menus) {
  bar.menus = std::move(menus);
  int column = 1;
  for (Menu& m : bar.menus) {
    m.column = column;
    column += static_cast<int>(m.text[0].size()) + 2;
  }
  choose_keys(bar);
  bar.remembered.assign(bar.menus.size(), 1);
  bar.at = {static_cast<int>(bar.menus.size()) - 1, 0, false};
  draw_bar(v, bar);
  draw_element(v, bar, bar.at, ROLE_MENU_SELECT);
}

void menu_event(Video& v, MenuBar& bar, std::uint16_t e, const MenuHooks& hooks) {
  if (e == 0) return;
  MenuPlace from = bar.at;
  if (e == key::alt('x') || e == key::ctrl('c')) {  // Ctrl-C, as a terminal user leaves
    close_menu(bar);
    transition(v, bar, from);
    if (hooks.exit) hooks.exit(hooks.context);
    return;
  }
  if (e == key::F1) {
    if (hooks.help) hooks.help(hooks.context, bar.at.title, bar.at.item);
    return;
  }
  if (!bar.at.open && (shift_state(v, 0) || is_scroll_only_key(e))) {
    if (hooks.scroll) hooks.scroll(hooks.context, e);
    return;
  }
  if (e == LEFT_PRESSED || e == RIGHT_PRESSED) {
    mouse_press(v, bar, e, hooks);
    return;
  }
  if (int t = menu_of_alt_key(bar, e); t >= 0) {
    open_at(bar, t);
    transition(v, bar, from);
    return;
  }
  if (bar.at.open && e == key::ENTER) {
    run_item(v, bar, bar.remembered[bar.at.title], hooks);
    return;
  }
  if (bar.at.open)
    open_key(bar, e);
  else
    bar_key(bar, e);
  transition(v, bar, from);
}

void menu_loop(Video& v, MenuBar& bar, const MenuHooks& hooks) {
  for (;;) menu_event(v, bar, zpoll(v, true), hooks);
}
