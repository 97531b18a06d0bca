/*
 * Shows help pages in a window driven by scripted keys and mouse events, then checks what was
 * drawn. Events are queued first, because show_help_page handles them itself and returns when Esc
 * closes the window. The window is gone from the video buffer by then, but h.shown still holds the
 * last presented screen, from which the text, scroll bar and colours are read. help_window gives
 * the same geometry beforehand, so that clicks and checks can be placed relative to the frame.
 */
#include "screen/help_viewer.h"

#include "screen/input.h"
#include "screen_fixture.h"

namespace {

HelpTopic page_of(int n, int width = 30) {
  HelpTopic p;
  for (int i = 0; i < n; ++i) p.lines.push_back("line " + std::to_string(i));
  p.width = width;
  return p;
}

struct Viewer : ScreenTest {
  CellBuffer before;
  void SetUp() override {
    ScreenTest::SetUp();
    zsave(v, 0, 79, 0, 24, before);
  }
  // The first line shown, read off the last presented screen.
  std::string top_line(const HelpWindow& w) {
    std::string s = shown_text(w.top + 1, w.left + 2, w.left + 9);
    // Cuts the padding after the text; a blank row gives an empty string, since npos + 1 is 0.
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
};

TEST_F(Viewer, ShortTopicHasNoScrollBar) {
  HelpTopic p = page_of(5);
  HelpWindow w = help_window(p);
  EXPECT_EQ(w.bottom - w.top + 1, 7);
  push_key(h, key::DOWN);
  push_key(h, key::ESC);
  show_help_page(v, p);
  EXPECT_EQ(top_line(w), "line 0");
  EXPECT_EQ(cell_char(h.shown, w.right, w.top + 1), 179);  // the frame, no bar
  CellBuffer after;
  zsave(v, 0, 79, 0, 24, after);
  EXPECT_EQ(after, before);
}

TEST_F(Viewer, ScrollKeysAndTheMark) {
  HelpTopic p = page_of(40);
  HelpWindow w = help_window(p);
  const std::pair<std::vector<std::uint16_t>, std::string> cases[] = {
      {{key::CTRL_PGDN}, "line 21"},
      {{key::CTRL_PGDN, key::PGUP}, "line 1"},
      {{key::PGDN}, "line 18"},
      {{key::DOWN, key::DOWN, key::UP}, "line 1"},
      {{key::UP}, "line 0"},
      {{key::CTRL_PGDN, key::DOWN, key::CTRL_PGUP}, "line 0"},
      {{key::END}, "line 21"},
      {{key::END, key::UP, key::HOME}, "line 0"},
      {{key::WHEEL_DOWN, key::WHEEL_DOWN}, "line 6"},
      {{key::END, key::WHEEL_UP}, "line 18"},
      {{key::WHEEL_UP}, "line 0"},
      {{key::END, key::WHEEL_DOWN}, "line 21"},
  };
  for (const auto& [keys, top] : cases) {
    for (auto k : keys) push_key(h, k);
    push_key(h, key::ESC);
    show_help_page(v, p);
    EXPECT_EQ(top_line(w), top);
  }
  push_key(h, key::CTRL_PGDN);
  push_key(h, key::ESC);
  show_help_page(v, p);
  EXPECT_EQ(cell_char(h.shown, w.right, w.bottom - 1), 4);  // the mark above the down arrow
  EXPECT_EQ(cell_char(h.shown, w.right, w.top), 30);
  EXPECT_EQ(cell_char(h.shown, w.right, w.bottom), 31);
}

// The bottom edge says how to close the window, where it is long enough.
TEST_F(Viewer, TheFrameNamesEsc) {
  // " Esc closes " is 12 characters long, so a page 12 wide is the narrowest to show it.
  const std::pair<int, bool> cases[] = {{30, true}, {12, true}, {11, false}};
  for (auto [width, shown] : cases) {
    HelpTopic p = page_of(3, width);
    HelpWindow w = help_window(p);
    push_key(h, key::ESC);
    show_help_page(v, p);
    std::string edge = shown_text(w.bottom, w.left, w.right);
    EXPECT_EQ(edge.find(" Esc closes ") != std::string::npos, shown) << width << ": " << edge;
    EXPECT_EQ(cell_char(h.shown, w.left + 1, w.bottom), 196) << width;
    EXPECT_EQ(cell_char(h.shown, w.right - 1, w.bottom), 196) << width;
  }
}

TEST_F(Viewer, MarkRows) {
  HelpTopic p = page_of(40);
  HelpWindow w = help_window(p);  // rows 2..22
  // The end rows 3 and 21 are kept for the very first and last positions. Those between, 1 to 20,
  // are spread over rows 4 to 20 as 4 + 16 * (first - 1) / 19, rounded down: 10 gives 4 + 144 / 19
  // = 11.
  const std::pair<int, int> cases[] = {{0, 3}, {21, 21}, {1, 4}, {10, 4 + (16 * 9) / 19}, {20, 4 + (16 * 19) / 19}};
  for (auto [first, row] : cases) {
    w.first = first;
    EXPECT_EQ(help_mark_row(w, 40), row) << first;
  }
}

TEST_F(Viewer, ArrowHeldDownRepeats) {
  HelpTopic p = page_of(40);
  HelpWindow w = help_window(p);
  // One line at once, then one after 250 ms and every 33 ms after that.
  push_mouse(h, HeadlessEvent::press, w.right, w.bottom);
  // Repeats fall at 250, 283 and 316 ms; the next would come at 349, one millisecond after this
  // pause ends. With the line moved at once that makes 4.
  push_pause(h, 250 + 3 * 33 - 1);
  push_mouse(h, HeadlessEvent::release, w.right, w.bottom);
  push_key(h, key::ESC);
  show_help_page(v, p);
  EXPECT_EQ(top_line(w), "line 4");
}

TEST_F(Viewer, TrackClicksPageAndTheMarkDrags) {
  HelpTopic p = page_of(40);
  HelpWindow w = help_window(p);
  push_click(h, w.right, w.bottom - 2);  // below the mark: a page on
  push_key(h, key::ESC);
  show_help_page(v, p);
  EXPECT_EQ(top_line(w), "line 18");

  push_mouse(h, HeadlessEvent::press, w.right, w.top + 1);  // on the mark
  push_mouse(h, HeadlessEvent::move, w.right, w.top + 2);   // the first movement is ignored
  push_mouse(h, HeadlessEvent::move, w.right, w.bottom - 1);
  push_mouse(h, HeadlessEvent::release, w.right, w.bottom - 1);
  push_key(h, key::ESC);
  show_help_page(v, p);
  EXPECT_EQ(top_line(w), "line 21");
}

TEST_F(Viewer, EmphasisTakesNoCell) {
  HelpTopic p;
  // The literals are split because the b of "bold" would otherwise be taken into the hexadecimal
  // escape.
  p.lines = {"\x12" "bold" "\x12" " and " "\x13" "grey" "\x13", "plain"};
  p.width = 13;
  HelpWindow w = help_window(p);
  push_key(h, key::ESC);
  show_help_page(v, p);
  EXPECT_EQ(shown_text(w.top + 1, w.left + 2, w.left + 14), "bold and grey");
  EXPECT_EQ(shown_attr(w.left + 2, w.top + 1), role_attr(v, ROLE_HELP_EMPH1));
  EXPECT_EQ(shown_attr(w.left + 7, w.top + 1), role_attr(v, ROLE_HELP_TEXT));
  EXPECT_EQ(shown_attr(w.left + 11, w.top + 1), role_attr(v, ROLE_HELP_EMPH2));
}

TEST_F(Viewer, F1ShowsTheManagersHint) {
  HelpTopic p = page_of(5);
  HelpWindow w = help_window(p);
  push_key(h, key::F1);
  push_key(h, key::ESC);
  push_key(h, key::ESC);
  show_help_page(v, p);
  // Without a help function F1 brings up the hint, so two Escs are needed: one for the hint, one
  // for the window.
  EXPECT_TRUE(h.input.empty());  // the hint took the first Esc
  (void)w;
}

TEST_F(Viewer, F1OpensAnotherWindowOverThisOne) {
  HelpTopic p = page_of(5), inner = page_of(3, 10);
  // Static so that the lambda can count without a capture and still convert to a plain function
  // pointer. It is reset because a static keeps its value if the test is repeated in one process.
  static int opened;
  opened = 0;
  push_key(h, key::F1);
  push_key(h, key::ESC);  // closes the inner one
  push_key(h, key::ESC);
  show_help_page(
      v, p,
      [](Video& video, const HelpWindow&, void* ctx) {
        ++opened;
        show_help_page(video, *static_cast<HelpTopic*>(ctx));
      },
      &inner);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(h.input.empty());
}

}  // namespace
