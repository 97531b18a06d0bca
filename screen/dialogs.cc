#include "screen/dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/char_class.h"
#include "screen/input.h"
#include "screen/line_editor.h"
#include "screen/print.h"

namespace {

struct Label {
  int col, row, width;
};

// A window composed off-screen: blank rows in one colour.
CellBuffer blank_window(int width, int height, std::uint8_t attr) {
  CellBuffer buf(static_cast<std::size_t>(width) * height * 2);
  for (std::size_t i = 0; i < buf.size(); i += 2) buf[i] = ' ', buf[i + 1] = attr;
  return buf;
}

void color_labels(Video& v, const std::vector<Label>& at, int selected) {
  for (int i = 0; i < static_cast<int>(at.size()); ++i) {
    const ColorRole& r = v.roles[i == selected ? ROLE_DIALOG_SELECT : ROLE_DIALOG_BUTTON];
    zattr_span(v, at[i].col, at[i].row, at[i].width, r.fg, r.bg);
  }
}

// A title too wide for one row of the screen, in rows broken at blanks
// (a word wider than a row is broken where the row ends).
constexpr int TITLE_WIDTH = 72;

std::vector<std::string> title_rows(const char* title) {
  std::vector<std::string> rows;
  std::string rest = title;
  while (static_cast<int>(rest.size()) > TITLE_WIDTH) {
    std::size_t cut = rest.rfind(' ', TITLE_WIDTH);
    if (cut == std::string::npos || cut == 0) cut = TITLE_WIDTH;
    rows.push_back(rest.substr(0, cut));
    rest.erase(0, cut + (cut < rest.size() && rest[cut] == ' ' ? 1 : 0));
  }
  rows.push_back(rest);
  return rows;
}

int label_under(const std::vector<Label>& at, int col, int row) {
  for (int i = 0; i < static_cast<int>(at.size()); ++i)
    if (row == at[i].row && col >= at[i].col && col < at[i].col + at[i].width) return i;
  return -1;
}

int run_selector(Video& v, const std::vector<Label>& at, int layout, int selected) {
  int last = static_cast<int>(at.size()) - 1;
  color_labels(v, at, selected);
  move_pointer(v, at[selected].col + at[selected].width / 2, at[selected].row);
  std::uint16_t prev_key = layout == CHOICES_IN_A_ROW ? key::LEFT : key::UP;
  std::uint16_t next_key = layout == CHOICES_IN_A_ROW ? key::RIGHT : key::DOWN;
  for (;;) {
    std::uint16_t e = zpoll(v, true);
    int choice = selected;
    if (e == key::ESC || e == RIGHT_PRESSED) return -1;
    if (e == key::ENTER) return selected;
    if (e == LEFT_PRESSED) {
      int col, row;
      pointer_cell(v, col, row);
      int hit = label_under(at, col, row);
      if (hit >= 0) return hit;
    }
    if (e == prev_key && selected > 0) choice = selected - 1;
    if (e == next_key && selected < last) choice = selected + 1;
    if (e == key::HOME) choice = 0;
    if (e == key::END) choice = last;
    if (choice != selected) color_labels(v, at, selected = choice);
  }
}

}  // namespace

int zchoice(Video& v, const char* title, const std::vector<std::string>& labels, int layout, int selected,
            int col_offset, int row_offset) {
  int count = static_cast<int>(labels.size());
  if (count == 0) return -1;
  const std::vector<std::string> rows = title_rows(title);
  const int more = static_cast<int>(rows.size()) - 1;  // title rows beyond the first
  int t = 0;
  for (const std::string& r : rows) t = std::max(t, static_cast<int>(r.size()));
  int inner = 0, indent = 0, height = 0;
  if (layout == CHOICES_IN_A_ROW) {
    for (const auto& l : labels) inner += static_cast<int>(l.size()) + 2;
    inner += 3 * (count - 1);
    if (inner < t) indent = (t - inner) / 2;
    height = 5 + more;
  } else {
    for (const auto& l : labels) inner = std::max(inner, static_cast<int>(l.size()) + 2);
    height = (layout == CHOICE_PER_ROW ? count + 4 : 2 * count + 3) + more;
  }
  int width = std::max(t, inner) + 4;
  int left = col_offset + (80 - width) / 2, right = left + width - 1;
  int top = row_offset + (25 - height) / 2, bottom = top + height - 1;

  CellBuffer saved;
  zsave(v, left, right + 2, top, bottom + 1, saved);
  const ColorRole& d = v.roles[ROLE_DIALOG];
  CellBuffer window = blank_window(width, height, d.attr());
  for (int i = 0; i <= more; ++i)
    zbuf_puts(window, width, (width - static_cast<int>(rows[i].size())) / 2, 1 + i, rows[i].c_str(), d.fg, d.bg);
  zexplode(v, left, right, top, bottom, window);
  zshadow(v, left, right, top, bottom);

  std::vector<Label> at;
  int col = left + indent + 2;
  for (int i = 0; i < count; ++i) {
    std::string text = " " + labels[i] + " ";
    int w = static_cast<int>(text.size());
    if (layout == CHOICES_IN_A_ROW) {
      zputs_at(v, col, top + 3 + more, (text + "   ").c_str(), d.attr());
      at.push_back({col, top + 3 + more, w});
      col += w + 3;
    } else {
      text.resize(inner, ' ');
      int row = top + 3 + more + (layout == CHOICE_PER_ROW ? i : 2 * i);
      int c = (80 - inner) / 2 + col_offset;
      zputs_at(v, c, row, text.c_str(), d.attr());
      at.push_back({c, row, inner});
    }
  }
  int result = run_selector(v, at, layout, std::clamp(selected, 0, count - 1));
  zrestore(v, left, right + 2, top, bottom + 1, saved);
  wait_release(v);
  return result;
}

int zquery(Video& v, const char* title, int kind) {
  static const std::vector<std::string> labels[] = {
      {"O.K."}, {"O.K.", "Cancel"}, {"Yes", "No", "Cancel"}, {"Continue", "Abort"}};
  if (kind < 1 || kind > 4) return -1;
  return zchoice(v, title, labels[kind - 1], CHOICES_IN_A_ROW, 0);
}

bool zcanceled(const std::string& text, bool empty_counts, void (*print)(const char*)) {
  bool canceled = text == "-1" || (empty_counts && text.empty());
  if (canceled && print) print("Canceled.\n\n");
  return canceled;
}

void zhint(Video& v, int x, int y, const char* verb) {
  char line2[64];
  std::snprintf(line2, sizeof line2, " hit ESC to %s.", verb);
  std::string l1 = " Click RightMouseButton or ", l2 = line2;
  l1.resize(27, ' ');
  l2.resize(27, ' ');
  CellBuffer saved;
  zsave(v, x - 2, x + 28, y - 1, y + 3, saved);
  const ColorRole& h = v.roles[ROLE_HINT];
  CellBuffer window = blank_window(27, 2, h.attr());
  zbuf_puts(window, 27, 0, 0, l1.c_str(), h.fg, h.bg);
  zbuf_puts(window, 27, 0, 1, l2.c_str(), h.fg, h.bg);
  zexplode(v, x - 1, x + 25, y, y + 1, window);
  const ColorRole& k = v.roles[ROLE_HINT_KEY];
  zattr_span(v, x + 6, y, 16, k.fg, h.bg);
  zattr_span(v, x + 4, y + 1, 3, k.fg, h.bg);
  zpush_color(v, h.attr());
  zbox(v, x - 2, x + 26, y - 1, y + 2);
  zpop_color(v);
  zshadow(v, x - 2, x + 26, y - 1, y + 2);
  zwait_event(v);
  zrestore(v, x - 2, x + 28, y - 1, y + 3, saved);
}

namespace {

struct InputBox {
  int field_col, field_row, button_col, button_row;
  bool on_field = true;
};

void show_field(Video& v, const InputBox& b, const LineEdit& e) {
  std::string shown = e.text;
  shown.resize(e.max_len, ' ');
  for (int i = 0; i < e.max_len; ++i) cell_char(v.grid, b.field_col + i, b.field_row) = static_cast<std::uint8_t>(shown[i]);
  zgotoxy(v, b.field_col + e.cursor, b.field_row);
}

void set_focus(Video& v, InputBox& b, const LineEdit& e, bool field) {
  b.on_field = field;
  const ColorRole& sel = v.roles[ROLE_DIALOG_SELECT];
  const ColorRole& btn = v.roles[ROLE_DIALOG_BUTTON];
  const ColorRole& f = field ? sel : btn;
  const ColorRole& d = field ? btn : sel;
  zattr_span(v, b.field_col, b.field_row, e.max_len + 1, f.fg, f.bg);
  zattr_span(v, b.button_col, b.button_row, 6, d.fg, d.bg);
  zcursor(v, field ? (e.insert ? CURSOR_TALL : CURSOR_NORMAL) : CURSOR_HIDDEN);
}

// Runs the editor; true when accepted.
bool edit_field(Video& v, InputBox& b, LineEdit& e) {
  set_focus(v, b, e, true);
  show_field(v, b, e);
  move_pointer(v, b.button_col + 3, b.button_row);
  for (;;) {
    std::uint16_t k = zpoll(v, true);
    int col, row;
    pointer_cell(v, col, row);
    if (k == key::ENTER) return true;
    if (k == RIGHT_PRESSED) return false;
    if (k == key::ESC) {
      if (!b.on_field || e.text.empty()) return false;
      e.text.clear(), e.cursor = 0;
    } else if (k == LEFT_PRESSED) {
      if (row == b.button_row && col >= b.button_col && col < b.button_col + 6) return true;
      if (row == b.field_row && col >= b.field_col && col <= b.field_col + e.max_len) {
        if (!b.on_field) set_focus(v, b, e, true);
        e.cursor = std::min(col - b.field_col, static_cast<int>(e.text.size()));
        e.offered = false;  // placing the cursor is editing
      }
    } else if (k == key::F1) {
      zhint(v, b.field_col - 2, b.field_row - 3, "cancel");
    } else if (k == KEY_UNTYPABLE && b.on_field) {
      zmessage(v, "%s", UNTYPABLE_MESSAGE);
    } else if (k == key::DOWN && b.on_field) {
      set_focus(v, b, e, false);
    } else if (k == key::UP && !b.on_field) {
      set_focus(v, b, e, true);
    } else if (b.on_field && edit_key(e, k)) {
      if (k == key::INS) zcursor(v, e.insert ? CURSOR_TALL : CURSOR_NORMAL);
    }
    if (b.on_field) show_field(v, b, e);
  }
}

}  // namespace

void zinput(Video& v, const char* prompt, std::string& text, int max_len, int col_offset, int row_offset) {
  int field = max_len + 1;
  int width = std::max(static_cast<int>(std::strlen(prompt)), field) + 4;
  int left = col_offset + (80 - width) / 2, right = left + width - 1;
  int top = row_offset + 9, bottom = row_offset + 15;
  CellBuffer saved;
  zsave(v, left, right + 2, top, bottom + 1, saved);
  const ColorRole& d = v.roles[ROLE_DIALOG];
  const ColorRole& sel = v.roles[ROLE_DIALOG_SELECT];
  const ColorRole& btn = v.roles[ROLE_DIALOG_BUTTON];
  CellBuffer window = blank_window(width, 7, d.attr());
  zbuf_puts(window, width, 2, 1, prompt, d.fg, d.bg);
  std::string shown = text;
  shown.resize(field, ' ');
  zbuf_puts(window, width, 2, 3, shown.c_str(), sel.fg, sel.bg);
  zbuf_puts(window, width, (width - 6) / 2, 5, " DONE ", btn.fg, btn.bg);
  zexplode(v, left, right, top, bottom, window);
  zshadow(v, left, right, top, bottom);

  LineEdit e;
  e.text = text.substr(0, max_len);
  e.cursor = static_cast<int>(e.text.size());
  e.max_len = max_len;
  e.offered = !e.text.empty();
  InputBox b{left + 2, top + 3, left + (width - 6) / 2, top + 5};
  bool accepted = edit_field(v, b, e);
  zcursor(v, CURSOR_HIDDEN);
  text = accepted ? e.text : "-1";
  zrestore(v, left, right + 2, top, bottom + 1, saved);
  wait_release(v);
}
