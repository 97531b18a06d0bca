#include "screen/video.h"

#include "base/error.h"
#include "screen_fixture.h"

namespace {

using Video_ = ScreenTest;

TEST_F(Video_, StartUpClearsToTheWorkColoursAndHidesTheCursor) {
  EXPECT_TRUE(h.open);
  EXPECT_EQ(row_text(12), std::string(80, ' '));
  EXPECT_EQ(attr(40, 12), 2 * 16 + 8);  // Enh work: dark grey on green
  EXPECT_EQ(v.grid.cursor_kind, CURSOR_HIDDEN);
  EXPECT_EQ(h.palette_sets, 9);  // the custom scheme on Enh
}

TEST_F(Video_, FrameAndShadow) {
  zpush_color(v, 0x70);
  zbox(v, 10, 20, 5, 8);
  zpop_color(v);
  auto edge = [](char left, char right) {
    std::string s(1, left);
    s.append(9, '\xC4');
    s.push_back(right);
    return s;
  };
  EXPECT_EQ(row_text(5, 10, 20), edge('\xDA', '\xBF'));
  EXPECT_EQ(row_text(8, 10, 20), edge('\xC0', '\xD9'));
  EXPECT_EQ(row_text(6, 10, 10), "\xB3");
  EXPECT_EQ(row_text(6, 11, 19), std::string(9, ' '));  // the inside is not touched
  zshadow(v, 10, 20, 5, 8);
  std::uint8_t shadow = role_attr(v, ROLE_SHADOW);
  EXPECT_EQ(attr(12, 9), shadow);
  EXPECT_EQ(attr(22, 9), shadow);
  EXPECT_EQ(attr(11, 9), role_attr(v, ROLE_WORK));
  EXPECT_EQ(attr(21, 6), shadow);
  EXPECT_EQ(attr(22, 6), shadow);
  EXPECT_EQ(attr(21, 5), role_attr(v, ROLE_WORK));
}

TEST_F(Video_, NoShadowOnMonochrome) {
  v.display_kind = DISPLAY_MON;
  ScreenGrid before = v.grid;
  zshadow(v, 10, 20, 5, 8);
  EXPECT_EQ(std::memcmp(before.cells, v.grid.cells, sizeof before.cells), 0);
}

TEST_F(Video_, ExplodeRevealsFromTheCentreInSteps) {
  const std::tuple<int, int, int> cases[] = {{10, 2, 1}, {40, 12, 6}, {80, 25, 13}, {3, 3, 1}};
  for (auto [w, ht, steps] : cases) {
    CellBuffer win(static_cast<std::size_t>(w) * ht * 2);
    for (std::size_t i = 0; i < win.size(); i += 2) win[i] = static_cast<std::uint8_t>('a' + i / 2 % 26), win[i + 1] = 0x1F;
    int left = (80 - w) / 2, top = (25 - ht) / 2;
    v.explode_delay = 5;
    h.slept_ms = 0;
    EXPECT_EQ(zexplode(v, left, left + w - 1, top, top + ht - 1, win), steps) << w << "x" << ht;
    EXPECT_EQ(h.slept_ms, 5 * steps);
    CellBuffer shown;
    zsave(v, left, left + w - 1, top, top + ht - 1, shown);
    EXPECT_EQ(shown, win);  // every cell of the window in the end
  }
}

TEST_F(Video_, SaveAndRestore) {
  CellBuffer saved;
  zsave(v, 0, 79, 0, 24, saved);
  zfill(v, 5, 30, 3, 9, 4);
  EXPECT_EQ(attr(5, 3), 0x40);
  zrestore(v, 0, 79, 0, 24, saved);
  CellBuffer again;
  zsave(v, 0, 79, 0, 24, again);
  EXPECT_EQ(saved, again);
}

TEST_F(Video_, BlinkTheCellsBeforeTheCursor) {
  zgotoxy(v, 10, 3);
  zblink(v, 3, true);
  EXPECT_EQ(attr(7, 3) & 0x80, 0x80);
  EXPECT_EQ(attr(9, 3) & 0x80, 0x80);
  EXPECT_EQ(attr(6, 3) & 0x80, 0);
  zblink(v, 3, false);
  EXPECT_EQ(attr(8, 3) & 0x80, 0);
}

TEST_F(Video_, TheErrorBoxWaitsForAKeyAndGivesTheScreenBack) {
  push_key(h, key::typed('a'));
  try {
    zerror("Can't open \"%s\".", "x.dic");
    FAIL();
  } catch (const FatalExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(row_text(24, 0, 30), "!*** ERROR ***! Can't open \"x.d");
  EXPECT_EQ(attr(0, 24), role_attr(v, ROLE_WORK) / 16 * 16 + v.roles[ROLE_ALERT].fg);
  EXPECT_FALSE(h.open);
  EXPECT_TRUE(h.palette_reset);
  EXPECT_TRUE(h.input.empty());
}

// A message the bottom row cannot hold is shown whole in a box above it
// (looked at here while the box waits for its key).
TEST_F(Video_, ALongErrorIsShownWhole) {
  const std::string name(60, 'n');
  try {
    zerror("Can't create the temporary file \"%s\": No space left on device.", name.c_str());
    FAIL();
  } catch (const FatalExit& e) {
    EXPECT_EQ(e.status, EXIT_SCRIPT_ENDED);
  }
  EXPECT_EQ(row_text(24, 0, 31), "!*** ERROR ***! Can't create the");
  bool whole = false;
  for (int r = 0; r < 24; ++r) whole |= shown_text(r, 0, 79).find("on device.") != std::string::npos;
  EXPECT_TRUE(whole);
}

}  // namespace
