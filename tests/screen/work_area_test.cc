#include "screen/work_area.h"

#include <filesystem>

#include "screen/input.h"
#include "screen_fixture.h"

namespace {

struct Work : ScreenTest {
  WorkArea w;
  TempDir dir;
  void SetUp() override {
    ScreenTest::SetUp();
    work_reset(w, v.roles[ROLE_WORK].fg);
  }
  int closed() const { return w.last < 0 ? 0 : (w.last - w.first + HISTORY_LINES) % HISTORY_LINES; }
};

TEST_F(Work, LinesAreSplitAtLineFeedsAndAt80Columns) {
  zprintf(v, w, "abc");
  zprintf(v, w, "def\n");
  EXPECT_EQ(w.line[w.first], "abcdef");
  EXPECT_EQ(w.line[w.last], "");
  EXPECT_EQ(closed(), 1);
  zprintf(v, w, "%s", std::string(100, 'x').c_str());
  EXPECT_EQ(w.line[1], std::string(80, 'x'));
  EXPECT_EQ(w.line[2], std::string(20, 'x'));
  EXPECT_EQ(row_text(1, 0, 6), "abcdef ");
  EXPECT_EQ(row_text(3, 0, 20), std::string(20, 'x') + " ");
  zcprintf(v, w, 12, "\r\nalert\n");
  EXPECT_EQ(w.line[2], std::string(20, 'x'));
  EXPECT_EQ(w.line[3], "alert");
  EXPECT_EQ(attr(0, 4) & 0x0F, 12);
}

TEST_F(Work, FormattedTextUpTo320Characters) {
  std::string ok(320, 'a');
  zprintf(v, w, "%s", ok.c_str());
  std::string too_long(321, 'a');
  EXPECT_EQ(box_message([&] { zprintf(v, w, "%s", too_long.c_str()); }), "zprintf(), buffer overflow");
}

TEST_F(Work, OldestLinesGoAndScrollingStopsAtTheEnds) {
  for (int i = 0; i < 250; ++i) zprintf(v, w, "line %d\n", i);
  EXPECT_EQ(closed(), 199);
  EXPECT_EQ(w.line[w.first], "line 51");
  EXPECT_EQ(row_text(22, 0, 8), "         ");  // the open line at the bottom
  EXPECT_EQ(row_text(21, 0, 8), "line 249 ");
  for (int i = 0; i < 20; ++i) work_scroll_key(v, w, key::PGUP);
  EXPECT_EQ(row_text(1, 0, 7), "line 51 ");
  EXPECT_TRUE(work_scroll_key(v, w, key::CTRL_PGDN));
  EXPECT_EQ(row_text(21, 0, 8), "line 249 ");
  work_scroll_key(v, w, key::UP);
  EXPECT_EQ(row_text(22, 0, 8), "line 249 ");
  work_scroll_key(v, w, key::CTRL_PGUP);
  EXPECT_EQ(row_text(1, 0, 7), "line 51 ");
  EXPECT_FALSE(work_scroll_key(v, w, key::ENTER));
}

TEST_F(Work, CtrlPgDnWithFewLinesDoesNothing) {
  for (int i = 0; i < 10; ++i) zprintf(v, w, "l%d\n", i);
  int top = w.top;
  work_scroll_key(v, w, key::CTRL_PGDN);
  work_scroll_key(v, w, key::PGDN);
  EXPECT_EQ(w.top, top);
}

TEST_F(Work, SaveScreenTakesTheFirstFreeSnapshotName) {
  zprintf(v, w, "one\ntwo\nopen");
  for (const char* n : {"snapshot.0", "snapshot.1", "snapshot.2"}) write_file(dir.file(n), "old");
  work_save(v, w, dir.path + "/");
  EXPECT_EQ(read_file(dir.file("snapshot.3")), "one\ntwo\n");
  for (int i = 0; i < 10; ++i) write_file(dir.file("snapshot." + std::to_string(i)), "old");
  work_save(v, w, dir.path + "/");
  EXPECT_NE(read_file(dir.file("snapshot.0")), "old");
  bool said = false;
  for (int i = 0; i < HISTORY_LINES; ++i) said |= w.line[i] == "\"snapshot.0\" overwritten.";
  EXPECT_TRUE(said);
}

TEST_F(Work, SaveScreenNeverWritesThroughALink) {
  zprintf(v, w, "one\n");
  std::filesystem::create_symlink(dir.file("elsewhere"), dir.file("snapshot.0"));
  work_save(v, w, dir.path + "/");
  EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere")));
  EXPECT_EQ(read_file(dir.file("snapshot.1")), "one\n");
  zprintf(v, w, "two\n");
  work_save(v, w, dir.path + "/no/such/dir/");
  EXPECT_EQ(w.line[(w.last + HISTORY_LINES - 2) % HISTORY_LINES], "Can't create \"snapshot.0\".");
}

TEST_F(Work, ClearEmptiesTheHistory) {
  zprintf(v, w, "text\n");
  work_clear(v, w);
  EXPECT_EQ(w.last, -1);
  EXPECT_EQ(row_text(1, 0, 3), "    ");
  work_save(v, w, dir.path + "/");
  EXPECT_EQ(w.line[0], "Screen buffer empty.");
}

}  // namespace
