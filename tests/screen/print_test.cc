#include "screen/print.h"

#include "screen_fixture.h"

namespace {

using Print = ScreenTest;

TEST_F(Print, LinesAreCutTo79Characters) {
  zgotoxy(v, 0, 5);
  zpush_color(v, 0x1E);
  zrprintf(v, "%s", std::string(100, 'q').c_str());
  zpop_color(v);
  EXPECT_EQ(row_text(5, 0, 79), std::string(79, 'q') + " ");
  EXPECT_EQ(attr(78, 5), 0x1E);
  EXPECT_EQ(attr(79, 5), role_attr(v, ROLE_WORK));
  EXPECT_EQ(v.grid.cursor_col, 79);
  EXPECT_EQ(box_message([&] { zrprintf(v, "%s", std::string(401, 'q').c_str()); }), "zrprintf(), buffer overflow!");
}

TEST_F(Print, MessageLineShowsPercentSignsAsTheyAre) {
  zgotoxy(v, 0, 23);
  zrprintf(v, "%s", std::string(79, 'x').c_str());
  zmessage(v, "%s", "100%d done");
  EXPECT_EQ(row_text(23, 0, 14), "100%d done     ");
  EXPECT_EQ(v.grid.cursor_col, 10);
  EXPECT_EQ(attr(0, 23) & 0x0F, v.roles[ROLE_PROMPT].fg);
}

TEST_F(Print, CheckerMessageLineLeavesTheProgressField) {
  v.profile = &kavlin_profile;
  zgotoxy(v, 73, 24);
  zrprintf(v, "(42%%) ");
  zmessage(v, "Loading \"%s\"", "english.dic");
  EXPECT_EQ(row_text(24, 0, 20), "Loading \"english.dic\"");
  EXPECT_EQ(row_text(24, 73, 78), "(42%) ");
  // A long name shows its beginning, up to the field.
  const std::string path = "/" + std::string(300, 'p');
  zmessage(v, "Loading \"%s\"", path.c_str());
  EXPECT_EQ(row_text(24, 0, 72), "Loading \"/" + std::string(63, 'p'));
  EXPECT_EQ(row_text(24, 73, 78), "(42%) ");
  EXPECT_EQ(v.grid.cursor_col, 73);
}

}  // namespace
