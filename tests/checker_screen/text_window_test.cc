/*
 * Draws text rows of the checker screen and reads the cells back, checking tabs, cut-off marks and
 * the highlight on the word. Text fills columns 1 to 78 between the border columns 0 and 79, first
 * in single rows, then in the whole context.
 */
#include "checker_screen/text_window.h"

#include "../screen/screen_fixture.h"

namespace {

struct TextWindow : ScreenTest {
  void SetUp() override {
    v.profile = &kavlin_profile;
    ScreenTest::SetUp();
  }
  bool marked(int col, int row) const { return attr(col, row) == role_attr(v, ROLE_WORD_MARK); }
};

TEST_F(TextWindow, RowsTabsAndLongLines) {
  draw_text_row(v, "\tword", 2, 8);
  EXPECT_EQ(row_text(2, 0, 12), "\xB3        word");
  draw_text_row(v, "\tword", 3, 0);
  EXPECT_EQ(row_text(3, 1, 4), "word");
  draw_text_row(v, std::string(100, 'x'), 4, 8);
  EXPECT_EQ(row_text(4, 1, 78), std::string(78, 'x'));
  EXPECT_EQ(cell_char(v.grid, 79, 4), 175);
  EXPECT_EQ(cell_char(v.grid, 79, 3), 179);
}

TEST_F(TextWindow, TheWordIsMarkedAndALongLineShiftsLeft) {
  // The tab takes four full columns after the "a" rather than stopping at column 4, so the word
  // starts at 5.
  draw_current_row(v, "a\tqqword rest", 6, 2, 6, 4);  // display columns 5..10
  EXPECT_TRUE(marked(6, 6));
  EXPECT_TRUE(marked(11, 6));
  EXPECT_FALSE(marked(5, 6));
  EXPECT_FALSE(marked(12, 6));
  std::string line = std::string(85, 'a') + "qwzxy" + " tail";  // the word ends at display column 89
  draw_current_row(v, line, 6, 85, 5, 8);
  EXPECT_EQ(cell_char(v.grid, 0, 6), 174);
  // Display column 89 moves to 78, the last text column, so 85 lands on 74.
  EXPECT_EQ(row_text(6, 74, 78), "qwzxy");
  EXPECT_TRUE(marked(74, 6) && marked(78, 6));
  EXPECT_EQ(cell_char(v.grid, 79, 6), 175);  // more text follows the word
}

TEST_F(TextWindow, ContextAroundTheWord) {
  show_context(v, {}, "first qqq line", 6, 3, {"next"}, 8);
  for (int row : {1, 2, 3, 4, 5, 8, 9, 10, 11}) EXPECT_EQ(row_text(row, 1, 78), std::string(78, ' ')) << row;
  EXPECT_EQ(row_text(7, 1, 4), "next");
  EXPECT_EQ(row_text(6, 1, 14), "first qqq line");
  // Five rows lie above the word, so the oldest line, "a", is dropped.
  show_context(v, {"a", "b", "c", "d", "e", "f"}, "w", 0, 1, {}, 8);
  EXPECT_EQ(row_text(1, 1, 1), "b");
  EXPECT_EQ(row_text(5, 1, 1), "f");
}

}  // namespace
