#include "checker_screen/capitalization.h"

#include <optional>

#include "dict/edit.h"
#include "screen/input.h"
#include "screen/screen_fixture.h"

namespace {

using Words = std::vector<std::string>;

struct Capitalization : ScreenTest {
  Capitalization() { v.profile = &kavlin_profile; }
  DictTable t{kavlin_profile};
  // The row of the last box shown that holds `text`, or -1.
  int shown_row(const std::string& text) const {
    std::string field = " ";
    field += text;
    field += ' ';
    for (int row = 0; row < 25; ++row)
      if (shown_text(row).find(field) != std::string::npos) return row;
    return -1;
  }
};

TEST_F(Capitalization, ShiftAddsTheWordAsTyped) {
  push_key(h, key::alt('a'), MOD_SHIFT | MOD_ALT);  // Alt-Shift-A chose the add
  zpoll(v, true);
  EXPECT_EQ(choose_capitalization(v, t, "NASA", EntryKind::user), "NASA");
  EXPECT_TRUE(lookup_word(t, "NASA"));
  EXPECT_FALSE(lookup_word(t, "nasa"));
}

TEST_F(Capitalization, TheBoxOffersTheFormsOfThePattern) {
  struct Choice {
    const char* word;
    Words forms;
    std::vector<std::uint16_t> keys;
    std::optional<std::string> added;
  };
  const Choice cases[] = {
      {"NASA", {"NASA", "Nasa", "nasa"}, {key::DOWN, key::ENTER}, "Nasa"},
      {"Paris", {"Paris", "paris"}, {key::ENTER}, "Paris"},
      {"Paris", {"Paris", "paris"}, {key::DOWN, key::ENTER}, "paris"},
      {"NASA", {"NASA", "Nasa", "nasa"}, {key::ESC}, std::nullopt},
  };
  for (const auto& c : cases) {
    DictTable fresh{kavlin_profile};
    for (auto k : c.keys) push_key(h, k);
    EXPECT_EQ(choose_capitalization(v, fresh, c.word, EntryKind::file), c.added) << c.word;
    EXPECT_NE(shown_row("Which capitalization?"), -1);
    int row = shown_row(c.forms[0]);
    for (std::size_t i = 1; i < c.forms.size(); ++i) {
      EXPECT_EQ(shown_row(c.forms[i]), row + 2) << c.forms[i];
      row += 2;
    }
    for (const auto& f : c.forms) EXPECT_EQ(lookup_word(fresh, f.c_str()), c.added == f) << f;
  }
}

TEST_F(Capitalization, LowerAndMixedWordsAreAddedWithoutAQuestion) {
  // No input is scripted: a box would end the run.
  for (const char* w : {"loose", "McDonald"}) {
    EXPECT_EQ(choose_capitalization(v, t, w, EntryKind::user), w);
    EXPECT_TRUE(lookup_word(t, w)) << w;
  }
}

}  // namespace
