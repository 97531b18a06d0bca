/*
 * Paints the rows of the text window into the video grid. Each row goes through put_row, which
 * clips the tab-expanded line to columns 1 to 78 and draws both borders; show_context fills the
 * rows around the offered word's line, then draws that line with its mark.
 */
#include "checker_screen/text_window.h"

namespace {

constexpr std::uint8_t VERTICAL = 179, MORE_RIGHT = 175, MORE_LEFT = 174;

// The line as it shows: tabs expanded.
std::string expand(const std::string& line, int tab_width) {
  std::string out;
  for (char c : line) {
    if (c == '\t') out.append(tab_width, ' ');
    else out.push_back(c);
  }
  return out;
}

void put_row(Video& v, int row, const std::string& shown, std::size_t from, bool shifted) {
  std::uint8_t a = role_attr(v, ROLE_WORK);
  for (int col = 1; col <= 78; ++col) {
    std::size_t i = from + col - 1;
    cell_char(v.grid, col, row) = i < shown.size() ? static_cast<std::uint8_t>(shown[i]) : ' ';
    cell_attr(v.grid, col, row) = a;
  }
  cell_char(v.grid, 0, row) = shifted ? MORE_LEFT : VERTICAL;
  // Exactly 78 characters from `from` on still fit; a 79th brings up the marker.
  cell_char(v.grid, 79, row) = shown.size() > from + 78 ? MORE_RIGHT : VERTICAL;
  cell_attr(v.grid, 0, row) = cell_attr(v.grid, 79, row) = a;
}

}  // namespace

int display_width(const std::string& line, int chars, int tab_width) {
  int w = 0;
  for (int i = 0; i < chars && i < static_cast<int>(line.size()); ++i) w += line[i] == '\t' ? tab_width : 1;
  return w;
}

void draw_text_row(Video& v, const std::string& line, int row, int tab_width) {
  put_row(v, row, expand(line, tab_width), 0, false);
}

void blank_text_row(Video& v, int row) { put_row(v, row, std::string(), 0, false); }

void draw_current_row(Video& v, const std::string& line, int row, int pos, int marked, int tab_width) {
  std::string shown = expand(line, tab_width);
  int c = display_width(line, pos, tab_width);
  // c counts from 0, so column 78 is index 77. With c = 75 and marked = 6 the last character is at
  // 80, the shift is 3, and the mark covers columns 73 to 78.
  int shift = c + marked - 1 > 77 ? c + marked - 1 - 77 : 0;
  put_row(v, row, shown, static_cast<std::size_t>(shift), shift > 0);
  const ColorRole& mark = v.roles[ROLE_WORD_MARK];
  zattr_span(v, c - shift + 1, row, marked, mark.fg, mark.bg);
}

void show_context(Video& v, const std::vector<std::string>& before, const std::string& line, int pos, int marked,
                  const std::vector<std::string>& after, int tab_width) {
  int nb = static_cast<int>(before.size()), na = static_cast<int>(after.size());
  // Both lists are in file order: before's last line goes on row 5, after's first on row 7.
  for (int k = 1; k <= CONTEXT_LINES; ++k) {
    int above = TEXT_WORD_ROW - k, below = TEXT_WORD_ROW + k;
    if (k <= nb) draw_text_row(v, before[nb - k], above, tab_width);
    else blank_text_row(v, above);
    if (k <= na) draw_text_row(v, after[k - 1], below, tab_width);
    else blank_text_row(v, below);
  }
  draw_current_row(v, line, TEXT_WORD_ROW, pos, marked, tab_width);
}
