#include "screen/dialogs.h"

#include "screen/input.h"
#include "screen/line_editor.h"
#include "screen_fixture.h"

namespace {

struct Dialogs : ScreenTest {
  CellBuffer before;
  void SetUp() override {
    ScreenTest::SetUp();
    zsave(v, 0, 79, 0, 24, before);
  }
  void expect_screen_restored() {
    CellBuffer after;
    zsave(v, 0, 79, 0, 24, after);
    EXPECT_EQ(after, before);
  }
};

TEST_F(Dialogs, QueryButtonsAreCentredUnderALongTitle) {
  push_key(h, key::RIGHT);
  push_key(h, key::ENTER);
  const std::string title = "A rather long question for three buttons?";  // 41 characters
  EXPECT_EQ(zquery(v, title.c_str(), QUERY_YES_NO_CANCEL), 1);
  // Box 45 wide at columns 17..61, rows 10..14; the buttons (23 cells) are
  // indented by (41 - 23) / 2 = 9 and start at 17 + 9 + 2.
  EXPECT_EQ(shown_text(11, 19, 59), title);
  EXPECT_EQ(shown_text(13, 28, 50), " Yes     No     Cancel ");
  EXPECT_EQ(shown_attr(37, 13), role_attr(v, ROLE_DIALOG_SELECT));  // " No " after Right
  EXPECT_EQ(shown_attr(28, 13), role_attr(v, ROLE_DIALOG_BUTTON));
  EXPECT_EQ(shown_attr(62, 11), role_attr(v, ROLE_SHADOW));
  expect_screen_restored();
}

// A title wider than a row of the screen is shown whole, in rows broken at
// blanks, and the buttons go below it.
TEST_F(Dialogs, ATitleTooWideForARowIsShownWhole) {
  push_key(h, key::ENTER);
  const std::string title = "\"ext.txt\" was changed by someone else during the check and is left as it is; "
                            "the result is kept as \"ext.txt.corrected\" beside it.";
  EXPECT_EQ(zquery(v, title.c_str(), QUERY_OK), 0);
  // Rows 9..14: two title rows, the first of 72 characters, in a box of 76
  // at columns 2..77; the button on row 13.
  EXPECT_EQ(shown_text(10, 4, 75), "\"ext.txt\" was changed by someone else during the check and is left as it");
  EXPECT_EQ(shown_text(11, 12, 67), "is; the result is kept as \"ext.txt.corrected\" beside it.");
  EXPECT_EQ(shown_text(13, 37, 42), " O.K. ");
  expect_screen_restored();
}

TEST_F(Dialogs, ChoiceByKeysAndClicks) {
  const std::vector<std::string> labels{"Save Base", "Don't save & Exit", "Cancel"};
  const std::pair<std::vector<std::uint16_t>, int> keys[] = {
      {{key::ENTER}, 1},                          // the initially selected one
      {{key::ESC}, -1},
      {{key::DOWN, key::DOWN, key::DOWN, key::ENTER}, 2},  // stops at the last
      {{key::UP, key::UP, key::ENTER}, 0},
      {{key::END, key::HOME, key::ENTER}, 0},
      {{key::LEFT, key::ENTER}, 1},               // Left is not "previous" in a column
  };
  for (const auto& [script, result] : keys) {
    for (auto k : script) push_key(h, k);
    EXPECT_EQ(zchoice(v, "Save changes?", labels, CHOICE_EVERY_SECOND_ROW, 1), result);
    expect_screen_restored();
  }
  // Layout 2: height 9 at rows 8..16, labels 19 wide from column 30 on rows 11, 13, 15.
  push_click(h, 5, 5);    // outside every label: ignored
  push_click(h, 35, 15);  // on "Cancel"
  EXPECT_EQ(zchoice(v, "Save changes?", labels, CHOICE_EVERY_SECOND_ROW, 0), 2);
  EXPECT_EQ(shown_text(13, 30, 48), " Don't save & Exit ");
  push_click(h, 35, 15, MOUSE_RIGHT);
  EXPECT_EQ(zchoice(v, "Save changes?", labels, CHOICE_EVERY_SECOND_ROW, 0), -1);
}

TEST_F(Dialogs, InputBoxEscapeEmptiesThenCancels) {
  std::string text = "draft";
  push_key(h, key::ESC);
  push_key(h, key::ESC);
  zinput(v, "Enter the file name :", text, 20);
  EXPECT_EQ(text, "-1");
  EXPECT_TRUE(zcanceled(text, true));
  expect_screen_restored();

  text = "draft";
  for (std::uint16_t k : {key::BACKSPACE, key::BACKSPACE, (key::typed('a')), key::ENTER}) push_key(h, k);
  zinput(v, "Enter the file name :", text, 20);
  EXPECT_EQ(text, "draa");
  EXPECT_EQ(shown_text(12, 29, 33), "draa ");  // the field as it was shown last
}

TEST_F(Dialogs, TypingReplacesTheOfferedTextEditingKeepsIt) {
  const std::pair<std::vector<std::uint16_t>, const char*> cases[] = {
      {{key::typed('m'), key::typed('c'), key::ENTER}, "mc"},// typed at once: a new name
      {{key::END, key::typed('2'), key::ENTER}, "english.dic2"},// moved first: an edit
      {{key::BACKSPACE, key::typed('x'), key::ENTER}, "english.dix"},
      {{key::F1, key::ESC, key::typed('x'), key::ENTER}, "x"},  // the hint box is no edit ...
  };
  for (const auto& [keys, result] : cases) {
    std::string text = "english.dic";
    for (auto k : keys) push_key(h, k);
    zinput(v, "Enter the base dictionary name to load :", text, 50);
    EXPECT_EQ(text, result);
  }
  std::string text = "english.dic";
  push_click(h, 22, 12);  // ... a click into the field is
  push_key(h, key::typed('x'));
  push_key(h, key::ENTER);
  zinput(v, "Enter the base dictionary name to load :", text, 50);
  EXPECT_EQ(text, "english.xdic");
}

TEST_F(Dialogs, InputBoxDoneButtonAndFocus) {
  std::string text = "abc";
  push_key(h, key::DOWN);
  push_key(h, key::typed('a'));  // typing does nothing while the button has the focus
  push_key(h, key::ENTER);
  zinput(v, "Prompt", text, 10);
  EXPECT_EQ(text, "abc");
  text = "abc";
  // Box 15 wide at columns 32..46: DONE at (15 - 6) / 2 = 4 cells in, row 14.
  push_click(h, 38, 14);
  zinput(v, "Prompt", text, 10);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(zcanceled("", true), true);
  EXPECT_EQ(zcanceled("", false), false);
}

TEST(LineEditor, EditingKeys) {
  struct Case {
    std::string text;
    int cursor;
    bool insert;
    std::vector<std::uint16_t> keys;
    std::string result;
  };
  const std::uint16_t x = key::typed('x');
  const Case cases[] = {
      {"c:/docs/file.txt", 16, true, {key::CTRL_BACKSPACE}, "c:/docs/"},
      {"c:/docs/file.txt", 16, true, {key::CTRL_BACKSPACE, key::CTRL_BACKSPACE}, "c:/"},
      {"abc", 3, true, {key::CTRL_BACKSPACE}, ""},
      {"/x", 2, true, {key::CTRL_BACKSPACE}, "/"},
      {"hello world", 0, true, {key::ctrl('t')}, " world"},  // a word and its letters
      {"a, b", 1, true, {key::ctrl('t')}, "a b"},            // a non-letter alone
      {"abcde", 5, false, {x}, "abcde"},                     // overwrite at the maximum: nothing
      {"abcd", 4, false, {x}, "abcdx"},
      {"abcd", 1, false, {x}, "axcd"},
      {"abcde", 2, true, {x}, "abcde"},                    // insert at the maximum: nothing
      {"abc", 1, true, {x, key::INS, x}, "axxc"},
      {"abc", 3, true, {key::HOME, key::DEL, key::END, key::BACKSPACE}, "b"},
      {"abc", 3, true, {0x0F09, key::ENTER, 0x0307}, "abc"},  // tab, CR and bell are not typed
      {"abc", 3, true, {0x0001}, "abc\x01"},
  };
  for (const auto& c : cases) {
    LineEdit e{c.text, c.cursor, c.insert, 5};
    if (c.text.size() > 5) e.max_len = 20;
    for (auto k : c.keys) edit_key(e, k);
    EXPECT_EQ(e.text, c.result) << c.text;
  }
}

TEST_F(Dialogs, HintBoxUntilAKey) {
  push_key(h, key::ESC);
  zhint(v, 10, 5, "quit help");
  EXPECT_EQ(shown_text(5, 9, 35), " Click RightMouseButton or ");
  EXPECT_EQ(shown_text(6, 9, 35), " hit ESC to quit help.     ");
  EXPECT_EQ(shown_attr(16, 5) & 0x0F, v.roles[ROLE_HINT_KEY].fg);
  EXPECT_EQ(shown_text(4, 8, 8), "\xDA");
  expect_screen_restored();
}

}  // namespace
