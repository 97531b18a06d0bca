#include "screen/help_viewer.h"

#include <algorithm>
#include <chrono>

#include "screen/dialogs.h"
#include "screen/input.h"

namespace {

constexpr int REPEAT_FIRST_MS = 250, REPEAT_MS = 33;
constexpr int WHEEL_LINES = 3;  // lines a notch of the wheel scrolls
constexpr char CLOSE_HINT[] = " Esc closes ";

long now_ms(Video& v) {
  if (v.backend.now_ms) return v.backend.now_ms(v.backend.state);
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Lines from `first` into a buffer of width + 2 cells a row: a blank, the
// characters in their emphasis colours, blanks.
CellBuffer render(const Video& v, const HelpTopic& page, const HelpWindow& w) {
  int cols = page.width + 2;
  CellBuffer buf(static_cast<std::size_t>(cols) * w.rows * 2);
  int emphasis = 0;
  for (int r = 0; r < w.rows; ++r) {
    const std::string& line = page.lines[w.first + r];
    std::size_t i = static_cast<std::size_t>(r) * cols * 2;
    std::size_t end = i + static_cast<std::size_t>(cols) * 2;
    auto put = [&](char c) {
      if (i >= end) return;
      Role role = emphasis == HELP_EMPH1 ? ROLE_HELP_EMPH1 : emphasis == HELP_EMPH2 ? ROLE_HELP_EMPH2 : ROLE_HELP_TEXT;
      buf[i++] = static_cast<std::uint8_t>(c);
      buf[i++] = role_attr(v, role);
    };
    put(' ');
    for (char c : line) {
      if (c == HELP_EMPH1 || c == HELP_EMPH2) {
        emphasis = emphasis ? 0 : c;
        continue;
      }
      put(c);
    }
    while (i < end) put(' ');
  }
  return buf;
}

void draw_text(Video& v, const HelpTopic& page, const HelpWindow& w) {
  zrestore(v, w.left + 1, w.right - 1, w.top + 1, w.bottom - 1, render(v, page, w));
}

void draw_bar(Video& v, const HelpWindow& w, int n) {
  std::uint8_t bar = role_attr(v, ROLE_HELP_SCROLL);
  for (int row = w.top; row <= w.bottom; ++row) {
    std::uint8_t ch = row == w.top ? 30 : row == w.bottom ? 31 : 176;
    cell_char(v.grid, w.right, row) = ch;
    cell_attr(v.grid, w.right, row) = bar;
  }
  int mark = help_mark_row(w, n);
  cell_char(v.grid, w.right, mark) = 4;
  cell_attr(v.grid, w.right, mark) =
      static_cast<std::uint8_t>(v.roles[ROLE_HELP_SCROLL].bg * 16 + v.roles[ROLE_HELP_THUMB].fg);
}

// How to close the window, in the middle of its bottom edge, where the
// edge is long enough.
void draw_close_hint(Video& v, const HelpWindow& w) {
  int room = w.right - w.left - 3;  // the corners and a rule on each side stay
  int len = static_cast<int>(sizeof CLOSE_HINT) - 1;
  if (len > room) return;
  zputs_at(v, w.left + (w.right - w.left + 1 - len) / 2, w.bottom, CLOSE_HINT, role_attr(v, ROLE_HELP_TEXT));
}

struct Viewer {
  Video& v;
  const HelpTopic& page;
  HelpWindow w;
  int n;

  bool scrolls() const { return n > HELP_ROWS; }

  // Moves the first line shown; redraws when it changed.
  bool scroll_to(int first) {
    first = std::clamp(first, 0, n - w.rows);
    if (!scrolls() || first == w.first) return false;
    w.first = first;
    draw_text(v, page, w);
    draw_bar(v, w, n);
    return true;
  }

  // An arrow held down: one line now, then one every 33 ms after 250 ms.
  void repeat(int step) {
    scroll_to(w.first + step);
    long next = now_ms(v) + REPEAT_FIRST_MS;
    while (button_held(v, MOUSE_LEFT)) {
      long wait = next - now_ms(v);
      if (wait <= 0) {
        scroll_to(w.first + step);
        next = now_ms(v) + REPEAT_MS;
        continue;
      }
      zpoll(v, false, static_cast<int>(wait));
    }
  }

  void drag() {
    int col, row, last_row = -1;
    bool moved_once = false;
    while (button_held(v, MOUSE_LEFT)) {
      zpoll(v, false, 20);
      pointer_cell(v, col, row);
      row = std::clamp(row, w.top + 1, w.bottom - 1);
      if (row == last_row) continue;
      if (last_row >= 0) moved_once = true;
      last_row = row;
      if (!moved_once) continue;  // the first movement is ignored
      int first = 0;
      while (first < n - w.rows && help_mark_row({w.left, w.right, w.top, w.bottom, w.rows, first}, n) < row) ++first;
      scroll_to(first);
    }
  }

  void click() {
    int col, row;
    pointer_cell(v, col, row);
    if (!scrolls() || col != w.right || row < w.top || row > w.bottom) return;
    int mark = help_mark_row(w, n);
    if (row == w.top) repeat(-1);
    else if (row == w.bottom) repeat(1);
    else if (row == mark) drag();
    else scroll_to(w.first + (row < mark ? -(w.rows - 1) : w.rows - 1));
  }
};

}  // namespace

HelpWindow help_window(const HelpTopic& page) {
  HelpWindow w;
  int n = static_cast<int>(page.lines.size());
  w.rows = std::min(n, HELP_ROWS);
  int bw = page.width + 4, bh = w.rows + 2;
  w.left = (80 - bw) / 2;
  w.right = w.left + bw - 1;
  w.top = (25 - bh) / 2;
  w.bottom = w.top + bh - 1;
  return w;
}

int help_mark_row(const HelpWindow& w, int n) {
  if (w.first == 0) return w.top + 1;
  if (w.first == n - w.rows) return w.bottom - 1;
  int d = n - (w.bottom - w.top);
  if (d == 1) return (w.top + w.bottom) / 2;
  return w.top + 2 + ((w.bottom - w.top - 4) * (w.first - 1)) / (d - 1);
}

void show_help_page(Video& v, const HelpTopic& page, void (*on_f1)(Video&, const HelpWindow&, void*), void* ctx) {
  if (page.lines.empty()) return;
  Viewer view{v, page, help_window(page), static_cast<int>(page.lines.size())};
  HelpWindow& w = view.w;
  CellBuffer saved;
  zsave(v, w.left, w.right + 2, w.top, w.bottom + 1, saved);
  zexplode(v, w.left + 1, w.right - 1, w.top + 1, w.bottom - 1, render(v, page, w));
  zpush_color(v, role_attr(v, ROLE_HELP_TEXT));
  zbox(v, w.left, w.right, w.top, w.bottom);
  zpop_color(v);
  draw_close_hint(v, w);
  if (view.scrolls()) draw_bar(v, w, view.n);
  zshadow(v, w.left, w.right, w.top, w.bottom);
  for (;;) {
    std::uint16_t e = zpoll(v, true);
    if (e == key::ESC || e == RIGHT_PRESSED) break;
    switch (e) {
      case key::UP: view.scroll_to(w.first - 1); break;
      case key::DOWN: view.scroll_to(w.first + 1); break;
      case key::PGUP: view.scroll_to(w.first - (w.rows + 1)); break;
      case key::PGDN: view.scroll_to(w.first + w.rows - 1); break;
      case key::CTRL_PGUP: case key::HOME: view.scroll_to(0); break;
      case key::CTRL_PGDN: case key::END: view.scroll_to(view.n - w.rows); break;
      case key::WHEEL_UP: view.scroll_to(w.first - WHEEL_LINES); break;
      case key::WHEEL_DOWN: view.scroll_to(w.first + WHEEL_LINES); break;
      case LEFT_PRESSED: view.click(); break;
      case key::F1:
        if (on_f1) on_f1(v, w, ctx);
        else if (v.profile->screen.help_f1_hint) zhint(v, w.left, w.top, v.profile->screen.help_f1_hint);
        break;
      default: break;
    }
  }
  zrestore(v, w.left, w.right + 2, w.top, w.bottom + 1, saved);
  wait_release(v);
}
