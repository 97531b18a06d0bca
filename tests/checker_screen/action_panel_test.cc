#include "checker_screen/action_panel.h"

#include "../screen/screen_fixture.h"
#include "screen/input.h"

namespace {

struct Panel : ScreenTest {
  ActionPanel p;
  void SetUp() override {
    v.profile = &kavlin_profile;
    ScreenTest::SetUp();
    set_action_labels(p, "/home/u/user.dic", "paper.dic");
    p.edit = "wrod";
  }
  void candidates(int n) {
    p.candidates.clear();
    for (int i = 0; i < n; ++i) p.candidates.push_back("cand" + std::to_string(i));
  }
};

constexpr std::uint16_t digit(int d) { return static_cast<std::uint16_t>((d + 1) << 8 | ('0' + d)); }
constexpr std::uint16_t alt_digit(int d) { return static_cast<std::uint16_t>((0x77 + d) << 8); }

// The names whole, and a long one shortened in the middle, its extension
// kept.
TEST_F(Panel, LabelsCarryTheDictionaryNames) {
  EXPECT_EQ(p.label[ACT_ADD_USER], " Add to user.dic           ");
  EXPECT_EQ(p.label[ACT_ADD_FILE], " add To paper.dic          ");
  ActionPanel other;
  set_action_labels(other, "/home/u/.kavlin.dic", "screen.info-1.dic");
  EXPECT_EQ(other.label[ACT_ADD_USER], " Add to .kavlin.dic        ");
  EXPECT_EQ(other.label[ACT_ADD_FILE], " add To screen.info-1.dic  ");
  set_action_labels(other, "u.dic", "a-rather-long-document-name.dic");
  EXPECT_EQ(other.label[ACT_ADD_FILE], " add To a-rather..-name.dic");
  draw_action_panel(v, p);
  EXPECT_EQ(row_text(19, 50, 76), " Add to user.dic           ");
  EXPECT_EQ(attr(51, 19) & 0x0F, 15);  // the hot letter A
  EXPECT_EQ(attr(52, 19), role_attr(v, ROLE_PANEL));
  EXPECT_EQ(attr(66, 16) & 0x0F, 15);  // rePlace all: P
}

TEST_F(Panel, DigitsChooseCandidates) {
  candidates(3);
  for (int d = 1; d <= 3; ++d) {
    Classified r = classify_event(v, digit(d), p);
    EXPECT_TRUE(r.recognised);
    EXPECT_EQ(r.cand, d - 1);
    EXPECT_EQ(r.action, ACT_REPLACE);
  }
  EXPECT_FALSE(classify_event(v, digit(4), p).recognised);
  candidates(16);
  EXPECT_EQ(classify_event(v, digit(8), p).cand, 7);
  EXPECT_EQ(classify_event(v, alt_digit(1), p).cand, 8);
  EXPECT_EQ(classify_event(v, alt_digit(8), p).cand, 15);
  candidates(10);
  EXPECT_FALSE(classify_event(v, alt_digit(3), p).recognised);
}

TEST_F(Panel, EditLineSpaceAndEscape) {
  push_key(h, key::ESC);       // empties the text and stays
  push_key(h, key::typed('a'));
  push_key(h, key::LEFT);
  push_key(h, key::SPACE);     // a blank before the a
  push_key(h, key::END);
  push_key(h, digit(4));       // digits are not word characters: nothing
  push_key(h, key::SPACE);     // at the end: Ignore
  EXPECT_EQ(action_input(v, p), key::SPACE);
  EXPECT_EQ(p.edit, " a");
}

// Letters typed on a UTF-8 terminal come as their code page 437 bytes; a
// character the code page lacks is refused with a message, not beeped at.
TEST_F(Panel, EditLineTakesCodePageLettersAndRefusesOthers) {
  push_keys(h, "Escape a é ő ß Space");
  EXPECT_EQ(action_input(v, p), key::SPACE);
  EXPECT_EQ(p.edit, "a\x82\xE1");
  EXPECT_EQ(row_text(24, 0, 20), std::string(UNTYPABLE_MESSAGE).substr(0, 21));
}

TEST_F(Panel, HighlightMoves) {
  struct Case {
    int n;
    std::vector<std::uint16_t> keys;
    int cand, action;
  };
  const Case cases[] = {
      {3, {key::DOWN}, 0, -1},
      {0, {key::DOWN}, -1, 0},
      {3, {key::DOWN, key::UP}, -1, -1},
      {12, {key::DOWN, key::DOWN, key::DOWN, key::DOWN, key::RIGHT}, 11, -1},
      {12, {key::DOWN, key::DOWN, key::DOWN, key::DOWN, key::DOWN, key::RIGHT}, -1, ACT_ADD_USER},
      {3, {key::RIGHT}, -1, -1},
      {9, {key::RIGHT}, 7, -1},
      {3, {key::DOWN, key::RIGHT, key::RIGHT, key::LEFT, key::LEFT}, 0, -1},
      {3, {key::DOWN, key::RIGHT, key::DOWN, key::DOWN, key::DOWN, key::LEFT}, 2, -1},  // Undo's row 7: the last
      {12, {key::DOWN, key::RIGHT, key::LEFT}, 0, -1},
      {3, {key::DOWN, key::DOWN, key::HOME}, -1, -1},
  };
  for (const auto& c : cases) {
    candidates(c.n);
    p.cand = p.action = -1;
    for (auto k : c.keys) move_highlight(k, p);
    EXPECT_EQ(p.cand, c.cand) << c.n << " candidates, " << c.keys.size() << " keys";
    EXPECT_EQ(p.action, c.action) << c.n << " candidates, " << c.keys.size() << " keys";
  }
}

TEST_F(Panel, ClicksOnTheEditLineCandidatesAndActions) {
  candidates(3);
  show_candidates(v, p);
  push_click(h, 6, 13);    // the sixth cell of the edit line: the cursor goes before the 6th character
  push_key(h, key::typed('a'));
  push_click(h, 55, 17);   // Mark
  EXPECT_EQ(action_input(v, p), LEFT_PRESSED);
  EXPECT_EQ(p.action, ACT_MARK);
  EXPECT_EQ(p.edit, "wroda");  // four characters: the click past them puts the cursor at the end
  p.edit = "abcdefgh";
  p.cand = p.action = -1;
  push_click(h, 6, 13);
  push_key(h, key::typed('x'));
  push_click(h, 4, 16);    // candidate 1
  EXPECT_EQ(action_input(v, p), LEFT_PRESSED);
  EXPECT_EQ(p.edit, "abcdexfgh");
  EXPECT_EQ(p.cand, 1);
  EXPECT_EQ(row_text(16, 2, 9), "2: cand1");
}

}  // namespace
