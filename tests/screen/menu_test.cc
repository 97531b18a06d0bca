#include "screen/menu.h"

#include "screen/input.h"
#include "screen_fixture.h"

namespace {

// The manager's five menus, as the toolkit gets them.
const std::vector<const char*> DEFINITIONS = {
    "File Directory Clear~Screen Save~Screen Exit=Alt-X",
    "BaseDic Load Save Insert~a~word Delete~a~word Delete~Words Count Find Clear Optimize Expand",
    "UserDic Read Save Count Find Clear Merge~to~BaseDic",
    "Utilities Legal~Characters Legitimacy Count Find Clear",
    "Help=F1 About Getting~Help Keyboard~&~Mouse Configuration Manual",
};

struct Menus : ScreenTest {
  MenuBar bar;
  // Both record title * 100 + item, and they grow over all runs of a test: an expected list
  // includes the calls of earlier stages.
  std::vector<int> commands, topics;
  std::vector<std::uint16_t> scrolls;
  int exits = 0;
  MenuHooks hooks;
  CellBuffer before;

  void SetUp() override {
    ScreenTest::SetUp();
    hooks.context = this;
    hooks.command = [](void* c, int title, int item) { static_cast<Menus*>(c)->commands.push_back(title * 100 + item); };
    hooks.help = [](void* c, int title, int item) { static_cast<Menus*>(c)->topics.push_back(title * 100 + item); };
    hooks.exit = [](void* c) { ++static_cast<Menus*>(c)->exits; };
    hooks.scroll = [](void* c, std::uint16_t k) {
      static_cast<Menus*>(c)->scrolls.push_back(k);
      return true;
    };
    menu_setup(v, bar, DEFINITIONS);
    zsave(v, 0, 79, 0, 24, before);
  }
  // Runs the scripted events through the menu loop until the script ends.
  void run() {
    try {
      menu_loop(v, bar, hooks);
    } catch (const FatalExit&) {
    }
  }
  void keys(std::initializer_list<std::uint16_t> ks) {
    for (auto k : ks) push_key(h, k);
    run();
  }
  CellBuffer screen() const {
    CellBuffer now;
    zsave(v, 0, 79, 0, 24, now);
    return now;
  }
};

TEST_F(Menus, DefinitionsAreParsedIntoTitlesAndItems) {
  Menu m = parse_menu("  BaseDic\tLoad Insert~a~word\r\n Exit=Alt-X ");
  EXPECT_EQ(m.text, (std::vector<std::string>{"BaseDic", "Load", "Insert a word", "Exit=Alt-X"}));
  // The longest item, "Insert a word", has 13 characters, plus a blank on either side.
  EXPECT_EQ(m.width, 15);
  EXPECT_EQ(parse_menu("a~b c~d").text, (std::vector<std::string>{"a~b", "c d"}));  // a title is taken as written
}

// Each title's Alt letter has its own colour: F, B, U, then t of Utilities
// (U is taken); the highlighted title shows none.
TEST_F(Menus, TheBarLaysOutTheTitlesWithTheLastHighlighted) {
  EXPECT_EQ(row_text(0), "  File  BaseDic  UserDic  Utilities  Help=F1" + std::string(36, ' '));
  for (int col : {2, 8, 17, 26, 37}) EXPECT_NE(row_text(0, col, col), " ") << col;
  for (int col = 0; col < 80; ++col) {
    Role role = col >= 36 && col <= 44 ? ROLE_MENU_SELECT : ROLE_MENU_BAR;
    if (col == 2 || col == 8 || col == 17 || col == 27) role = ROLE_MENU_KEY;
    EXPECT_EQ(attr(col, 0), role_attr(v, role)) << col;
  }
  EXPECT_EQ(bar.at, (MenuPlace{4, 0, false}));
}

// Alt and a title's letter opens that menu, from the bar or from another
// open pull-down, in either case of the letter; Alt-X stays the way out.
TEST_F(Menus, AltAndATitlesLetterOpensItsMenu) {
  const std::pair<std::uint16_t, int> cases[] = {
      {key::alt('u'), 2}, {key::alt('B'), 1}, {key::alt('t'), 3}, {key::alt('f'), 0}, {key::alt('h'), 4},
  };
  for (auto [k, title] : cases) {
    keys({k});
    EXPECT_EQ(bar.at, (MenuPlace{title, 1, true})) << title;
  }
  keys({key::alt('q')});  // no title's letter
  EXPECT_EQ(bar.at, (MenuPlace{4, 1, true}));
  keys({key::alt('x')});
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(commands.empty());
}

TEST_F(Menus, KeysMoveOverTitlesAndItems) {
  keys({key::HOME, key::RIGHT, key::DOWN});  // BaseDic opens at its first item
  EXPECT_EQ(bar.at, (MenuPlace{1, 1, true}));
  EXPECT_EQ(row_text(1, 6, 22), "\xDA" + std::string(15, '\xC4') + "\xBF");
  EXPECT_EQ(row_text(2, 6, 22), "\xB3 Load          \xB3");
  EXPECT_EQ(attr(7, 2), role_attr(v, ROLE_MENU_SELECT));
  EXPECT_EQ(attr(9, 0), role_attr(v, ROLE_MENU_BAR));  // the title gave up the highlight
  EXPECT_EQ(row_text(12, 6, 22), "\xC0" + std::string(15, '\xC4') + "\xD9");
  EXPECT_EQ(attr(24, 3), role_attr(v, ROLE_SHADOW));

  keys({key::UP});  // from item 1 round to the last, and Down round to the first
  EXPECT_EQ(bar.at, (MenuPlace{1, 10, true}));
  keys({key::DOWN});
  EXPECT_EQ(bar.at, (MenuPlace{1, 1, true}));
  keys({key::ESC});
  EXPECT_EQ(bar.at, (MenuPlace{1, 0, false}));
  keys({key::LEFT, key::LEFT, key::LEFT});  // not before the first title
  EXPECT_EQ(bar.at.title, 0);
  keys({key::END});
  EXPECT_EQ(bar.at.title, 4);
  keys({key::HOME, key::ENTER, key::END, key::HOME, key::DOWN, key::DOWN, key::RIGHT});
  EXPECT_EQ(bar.at, (MenuPlace{1, 1, true}));  // Right from File opens BaseDic at its remembered item
  EXPECT_EQ(bar.remembered[0], 3);
  keys({key::END, key::LEFT});
  EXPECT_EQ(bar.at, (MenuPlace{0, 3, true}));
  EXPECT_EQ(bar.remembered[1], 10);
  keys({key::ESC});
  EXPECT_EQ(bar.at, (MenuPlace{0, 0, false}));
  EXPECT_TRUE(commands.empty());
}

TEST_F(Menus, EnterRunsTheItemAndItIsRemembered) {
  keys({key::HOME, key::RIGHT, key::DOWN, key::DOWN, key::DOWN, key::ENTER});
  EXPECT_EQ(commands, std::vector<int>{103});
  EXPECT_EQ(bar.at, (MenuPlace{1, 0, false}));
  EXPECT_EQ(attr(8, 0), role_attr(v, ROLE_MENU_SELECT));
  keys({key::DOWN});
  EXPECT_EQ(bar.at, (MenuPlace{1, 3, true}));
  keys({key::ESC, key::RIGHT, key::ENTER, key::END, key::ENTER});
  EXPECT_EQ(commands, (std::vector<int>{103, 206}));
}

TEST_F(Menus, ClosingAPullDownPutsBackWhatWasUnderIt) {
  zputs_at(v, 0, 5, "work area text under the menus", role_attr(v, ROLE_WORK));
  // Replaces the picture saved by SetUp, which lacks the text just written.
  before = screen();
  // The closing End puts the highlight back on the last title, where it was when the picture was
  // taken.
  keys({key::HOME, key::DOWN, key::RIGHT, key::RIGHT, key::ESC, key::END});
  EXPECT_EQ(screen(), before);
}

TEST_F(Menus, F1ShowsTheTopicOfTheHighlightedElement) {
  keys({key::F1});
  // Two Lefts from title 4 reach UserDic, whose own topic is 200; its sixth and last item then
  // gives 206.
  keys({key::LEFT, key::LEFT, key::F1, key::DOWN, key::END, key::F1});
  EXPECT_EQ(topics, (std::vector<int>{400, 200, 206}));
}

TEST_F(Menus, ScrollKeysGoToTheWorkAreaOnlyFromTheBar) {
  push_key(h, key::UP, MOD_SHIFT);
  push_key(h, key::DOWN, MOD_SHIFT);
  keys({key::PGUP, key::CTRL_PGDN, key::WHEEL_UP});
  // The hook gets the plain key codes, without the Shift that makes the arrows scroll.
  EXPECT_EQ(scrolls, (std::vector<std::uint16_t>{key::UP, key::DOWN, key::PGUP, key::CTRL_PGDN, key::WHEEL_UP}));
  EXPECT_EQ(bar.at, (MenuPlace{4, 0, false}));  // Shift-Down did not open the menu
  scrolls.clear();
  keys({key::DOWN, key::PGUP, key::PGDN, key::WHEEL_DOWN});
  EXPECT_TRUE(scrolls.empty());
  EXPECT_EQ(bar.at, (MenuPlace{4, 1, true}));
}

TEST_F(Menus, AltXOrCtrlCClosesThePullDownAndAsksTheProgram) {
  keys({key::DOWN, key::alt('x')});
  // The hook merely counts and returns, so the loop carries on with the pull-down closed.
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(bar.at, (MenuPlace{4, 0, false}));
  EXPECT_EQ(screen(), before);
  keys({key::DOWN, key::ctrl('c')});
  EXPECT_EQ(exits, 2);
  EXPECT_EQ(bar.at, (MenuPlace{4, 0, false}));
  EXPECT_EQ(screen(), before);
}

TEST_F(Menus, ClickingATitleOpensItAndClickingAnItemRunsIt) {
  push_click(h, 18, 0);  // UserDic
  run();
  EXPECT_EQ(bar.at, (MenuPlace{2, 1, true}));
  push_click(h, 20, 5);  // row 5 is item 4, Find
  run();
  EXPECT_EQ(commands, std::vector<int>{204});
  EXPECT_EQ(bar.at, (MenuPlace{2, 0, false}));
  keys({key::DOWN});
  // UserDic's title starts at column 17, so its frame is at column 15. The pull-down stays open at
  // item 4, remembered from the click before.
  push_click(h, 15, 5);  // on the pull-down's frame: nothing
  run();
  EXPECT_EQ(bar.at, (MenuPlace{2, 4, true}));
  EXPECT_EQ(commands.size(), 1u);
}

TEST_F(Menus, DraggingAcrossTitlesAndItemsRunsWhereTheButtonIsReleased) {
  push_mouse(h, HeadlessEvent::press, 3, 0);  // File
  push_mouse(h, HeadlessEvent::move, 9, 0);   // BaseDic
  push_mouse(h, HeadlessEvent::move, 9, 4);   // its item 3
  // Row 8 is item 7. Item 3, passed on the way, is not run, because the release decides.
  push_mouse(h, HeadlessEvent::move, 9, 8);   // item 7, Find
  push_mouse(h, HeadlessEvent::release, 9, 8);
  run();
  EXPECT_EQ(commands, std::vector<int>{107});
  EXPECT_EQ(bar.remembered[1], 7);
  // The press opened File at its first item, and that place was remembered when the pointer moved
  // on to BaseDic.
  EXPECT_EQ(bar.remembered[0], 1);

  push_mouse(h, HeadlessEvent::press, 3, 0);
  // Leaving the menus with the button down and releasing there closes the pull-down without
  // running an item.
  push_mouse(h, HeadlessEvent::move, 60, 15);  // away from the menus
  push_mouse(h, HeadlessEvent::release, 60, 15);
  run();
  EXPECT_EQ(commands.size(), 1u);
  EXPECT_EQ(bar.at, (MenuPlace{0, 0, false}));

  push_mouse(h, HeadlessEvent::press, 9, 0);
  // Row 3 is item 2 of BaseDic, hence topic 102. No release is scripted, and the pull-down is
  // still open afterwards.
  push_mouse(h, HeadlessEvent::move, 9, 3);
  push_key(h, key::F1);  // help for the item under the pointer, and the drag ends
  run();
  EXPECT_EQ(topics, std::vector<int>{102});
  EXPECT_TRUE(bar.at.open);
}

TEST_F(Menus, ClicksBesideTheTitles) {
  push_click(h, 60, 0);  // right of the last title: nothing
  run();
  EXPECT_EQ(bar.at, (MenuPlace{4, 0, false}));
  EXPECT_EQ(screen(), before);
  keys({key::DOWN});
  push_click(h, 60, 0);  // with a pull-down open: it closes
  run();
  EXPECT_EQ(bar.at, (MenuPlace{4, 0, false}));
  keys({key::DOWN});
  // The pointer is over an item of the open Help menu, yet the right button does not run it.
  push_click(h, 40, 3, MOUSE_RIGHT);  // the right button closes too
  run();
  EXPECT_EQ(bar.at, (MenuPlace{4, 0, false}));
  EXPECT_EQ(screen(), before);
  EXPECT_TRUE(commands.empty());
}

}  // namespace
