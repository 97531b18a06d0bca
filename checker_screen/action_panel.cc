#include "checker_screen/action_panel.h"

#include <algorithm>
#include <cstdio>

#include "base/char_class.h"
#include "base/path_helpers.h"
#include "checker_screen/action_keys.h"
#include "screen/input.h"
#include "screen/line_editor.h"
#include "screen/print.h"

const ActionLabel ACTION_AT[ACTION_COUNT] = {
    {50, 15, 9, 1}, {50, 16, 9, 1}, {50, 17, 9, 1}, {63, 15, 13, 2}, {63, 16, 13, 3},
    {63, 17, 13, 4}, {50, 19, 27, 1}, {50, 20, 27, 5}, {50, 22, 6, 1}, {63, 22, 6, 2},
};

namespace {

constexpr std::size_t DIC_NAME_WIDTH = 19;  // after " Add to ", to the panel's last column but one

constexpr int EDIT_ROW = 13, EDIT_CELLS = 41, EDIT_MAX = 40;

// The action reached from each action with Up and with Down (-1: none).
constexpr int UP[ACTION_COUNT] = {-1, 0, 1, -1, 3, 4, 2, 6, 7, 7};
constexpr int DOWN[ACTION_COUNT] = {1, 2, 6, 4, 5, 6, 7, 8, 8, 9};


// A bright cell in the panel: the hot letter, a candidate's number.
void mark_cell(Video& v, int col, int row) {
  if (v.display_kind == DISPLAY_LAP) {
    cell_attr(v.grid, col, row) = 0x70;
    return;
  }
  std::uint8_t& a = cell_attr(v.grid, col, row);
  a = static_cast<std::uint8_t>((a & 0xF0) | 15);
}

void draw_label(Video& v, const ActionPanel& p, int a, Role role) {
  const ActionLabel& at = ACTION_AT[a];
  zputs_at(v, at.col, at.row, p.label[a].c_str(), role_attr(v, role));
  if (role == ROLE_PANEL) mark_cell(v, at.col + at.hot, at.row);
}

struct CandCells {
  int col, row, width;
};

CandCells cand_cells(const ActionPanel& p, int i) {
  if (i < 8) return {2, 15 + i, p.width + 1};
  return {24, 7 + i, 21};
}

void draw_candidate(Video& v, const ActionPanel& p, int i, Role role) {
  CandCells c = cand_cells(p, i);
  char number[8] = "";
  int w = p.width;
  std::string text;
  if (p.numbering) {
    std::snprintf(number, sizeof number, i < 8 ? "%d: " : "@%d: ", i < 8 ? i + 1 : i - 7);
    text = number;
    std::string cand = p.candidates[i];
    cand.resize(static_cast<std::size_t>(w - 2), ' ');
    text += cand;
  } else {
    text = " ";
    text += p.candidates[i];
    text.resize(static_cast<std::size_t>(i < 8 ? w + 1 : w + 2), ' ');
  }
  text.resize(static_cast<std::size_t>(c.width), ' ');
  zputs_at(v, c.col, c.row, text.c_str(), role_attr(v, role));
  if (p.numbering && role == ROLE_PANEL) {
    mark_cell(v, c.col, c.row);
    if (i >= 8) mark_cell(v, c.col + 1, c.row);
  }
}

void unhighlight(Video& v, const ActionPanel& p) {
  if (p.shown_cand >= 0 && p.shown_cand < static_cast<int>(p.candidates.size()))
    draw_candidate(v, p, p.shown_cand, ROLE_PANEL);
  else if (p.shown_action >= 0)
    draw_label(v, p, p.shown_action, ROLE_PANEL);
}

void show_edit(Video& v, const ActionPanel& p, int cursor) {
  std::string shown = p.edit;
  shown.resize(EDIT_CELLS, ' ');
  for (int i = 0; i < EDIT_CELLS; ++i) cell_char(v.grid, 1 + i, EDIT_ROW) = static_cast<std::uint8_t>(shown[i]);
  zgotoxy(v, 1 + cursor, EDIT_ROW);
}

// A character the edit line takes: a blank or a class above "text byte".
bool editable(unsigned char c) { return c == ' ' || class_of(c) > 1; }

}  // namespace

void set_action_labels(ActionPanel& p, const std::string& user_dic, const std::string& file_dic) {
  const char* fixed[ACTION_COUNT] = {" Ignore  ", " Replace ", " Mark    ", " iGnore all  ", " rePlace all ",
                                     " marK all    ", " Add to ", " add To ", " Undo ", " eXit "};
  for (int a = 0; a < ACTION_COUNT; ++a) p.label[a] = fixed[a];
  for (int a : {ACT_ADD_USER, ACT_ADD_FILE}) {
    // The whole name, shortened in the middle only when the row cannot hold it.
    std::string name = shortened_in_middle(base_name(a == ACT_ADD_USER ? user_dic : file_dic), DIC_NAME_WIDTH);
    name.resize(DIC_NAME_WIDTH, ' ');
    p.label[a] += name;
  }
}

void draw_action_panel(Video& v, const ActionPanel& p) {
  for (int a = 0; a < ACTION_COUNT; ++a) draw_label(v, p, a, ROLE_PANEL);
}

void show_candidates(Video& v, const ActionPanel& p) {
  int n = std::min(static_cast<int>(p.candidates.size()), 16);
  for (int i = 0; i < n; ++i) draw_candidate(v, p, i, ROLE_PANEL);
}

void clear_word_panels(Video& v) {
  zputs_at(v, 1, EDIT_ROW, std::string(42, ' ').c_str(), role_attr(v, ROLE_WORK));
  zfill(v, 1, 45, 15, 22, v.roles[ROLE_WORK].bg);
}

Classified classify_event(Video& v, std::uint16_t e, const ActionPanel& p) {
  Classified r;
  int n = static_cast<int>(p.candidates.size()), w = p.width;
  if (e == LEFT_PRESSED) {
    int x, y;
    pointer_cell(v, x, y);
    if (y == EDIT_ROW && x >= 1 && x <= 41) return {true, true, x - 1, -1, -1};
    if (n > 8 && y >= 15 && y <= 22 && x >= 2 && x <= w + 2) return {true, false, -1, y - 15, -1};
    if (n > 8 && y >= 15 && y <= 15 + (n - 9) && x >= 24 && x <= 24 + w + 1) return {true, false, -1, y - 7, -1};
    if (n >= 1 && n <= 8 && y >= 15 && y <= 14 + n && x >= 2 && x <= w + 2) return {true, false, -1, y - 15, -1};
    for (int a = 0; a < ACTION_COUNT; ++a) {
      const ActionLabel& at = ACTION_AT[a];
      if (y == at.row && x >= at.col && x < at.col + at.width) return {true, false, -1, -1, a};
    }
    return r;
  }
  if (find_binding(e)) return {true, false, -1, -1, -1};
  unsigned char ch = e & 0xFF, scan = e >> 8;
  if (ch >= '1' && ch <= '8' && scan == ch - '0' + 1 && ch - '0' <= n) return {true, false, -1, ch - '1', ACT_REPLACE};
  if (ch == 0 && scan >= 0x78 && scan <= 0x7F && 8 + (scan - 0x77) <= n)
    return {true, false, -1, 7 + (scan - 0x77), ACT_REPLACE};
  return r;
}

void move_highlight(std::uint16_t key_code, ActionPanel& p) {
  int n = static_cast<int>(p.candidates.size());
  int& c = p.cand;
  int& a = p.action;
  switch (key_code) {
    case key::DOWN:
      if (a >= 0) a = DOWN[a];
      else if (n == 0) a = 0;
      else if (c != n - 1 && c != 7) ++c;
      break;
    case key::UP:
      if (a >= 0) a = UP[a];
      else if (c == 0 || c == 8) c = -1;
      else if (c > 0) --c;
      break;
    case key::RIGHT:
      if (a >= 0) {
        if (a <= 2) a += 3;
        else if (a == ACT_UNDO) a = ACT_EXIT;
      } else if (c + 8 < n) {
        c += 8;
      } else if (c >= 0) {
        static constexpr int ROW_ACTION[8] = {0, 1, 2, 2, 6, 7, 7, 8};
        a = ROW_ACTION[c < 8 ? c : c - 8];
        c = -1;
      }
      break;
    case key::LEFT:
      if (a < 0) {
        if (c >= 8) c -= 8;
      } else if (a >= 3 && a <= 5) {
        a -= 3;
      } else if (a == ACT_EXIT) {
        a = ACT_UNDO;
      } else if (n > 0) {
        static constexpr int ACTION_ROW[ACTION_COUNT] = {0, 1, 2, -1, -1, -1, 4, 5, 7, -1};
        int row = ACTION_ROW[a];
        c = n > 8 && row + 8 < n ? row + 8 : std::min(row, n - 1);
        a = -1;
      }
      break;
    case key::HOME:
      c = a = -1;
      break;
    default:
      break;
  }
}

void show_highlight(Video& v, ActionPanel& p) {
  unhighlight(v, p);
  const ColorRole& panel = v.roles[ROLE_PANEL];
  const ColorRole& select = v.roles[ROLE_PANEL_SELECT];
  if (p.cand >= 0 || p.action >= 0) {
    zattr_span(v, 1, EDIT_ROW, EDIT_CELLS, panel.fg, panel.bg);
    if (p.cand >= 0) draw_candidate(v, p, p.cand, ROLE_PANEL_SELECT);
    else draw_label(v, p, p.action, ROLE_PANEL_SELECT);
  } else {
    zattr_span(v, 1, EDIT_ROW, EDIT_CELLS, select.fg, select.bg);
  }
  p.shown_cand = p.cand;
  p.shown_action = p.action;
}

std::uint16_t edit_line(Video& v, ActionPanel& p) {
  const int len = static_cast<int>(p.edit.size());
  LineEdit e{p.edit, p.hint >= 0 && p.hint <= len ? p.hint : len, true, EDIT_MAX, editable, true};
  p.insert = true;
  const ColorRole& select = v.roles[ROLE_PANEL_SELECT];
  zattr_span(v, 1, EDIT_ROW, EDIT_CELLS, select.fg, select.bg);
  zcursor(v, CURSOR_TALL);
  show_edit(v, p, e.cursor);
  for (;;) {
    std::uint16_t k = zpoll(v, true);
    if (!k) continue;
    if (k == key::F1) {
      zcursor(v, CURSOR_HIDDEN);
      if (p.help) p.help(v, p.help_ctx);
      zcursor(v, p.insert ? CURSOR_TALL : CURSOR_NORMAL);
      continue;
    }
    bool typed_blank = k == key::SPACE && e.cursor < static_cast<int>(e.text.size());
    if (!typed_blank && (k == key::DOWN || classify_event(v, k, p).recognised)) {
      zcursor(v, CURSOR_HIDDEN);
      return k;
    }
    if (k == KEY_UNTYPABLE) {
      zmessage(v, "%s", UNTYPABLE_MESSAGE);
    } else if (k == key::ESC) {
      e.text.clear(), e.cursor = 0;
    } else if (edit_key(e, k) && k == key::INS) {
      p.insert = e.insert;
      zcursor(v, p.insert ? CURSOR_TALL : CURSOR_NORMAL);
    }
    p.edit = e.text;
    show_edit(v, p, e.cursor);
  }
}

std::uint16_t action_input(Video& v, ActionPanel& p) {
  for (;;) {
    std::uint16_t e = p.cand < 0 && p.action < 0 ? edit_line(v, p) : zpoll(v, true);
    const KeyBinding* b = find_binding(e);
    if (b && b->action == ACT_EXIT) return e;  // leaving is asked at any moment
    p.hint = -1;
    if (e == key::F1) {
      if (p.help) p.help(v, p.help_ctx);
    } else if (e == key::DOWN || e == key::UP || e == key::RIGHT || e == key::LEFT || e == key::HOME) {
      move_highlight(e, p);
    } else if (e) {
      Classified r = classify_event(v, e, p);
      if (r.recognised && r.edit_click) {
        p.hint = r.column;
        p.cand = p.action = -1;
      } else if (r.recognised) {
        if (r.cand >= 0) p.cand = r.cand;
        if (r.action >= 0) p.action = r.action;
        if (r.cand >= 0 && r.action < 0) p.action = -1;
        return e;
      }
    }
    if (p.cand != p.shown_cand || p.action != p.shown_action) show_highlight(v, p);
  }
}
