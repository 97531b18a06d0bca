#include "platform/keys.h"

#include "platform/backend.h"

#include <gtest/gtest.h>

namespace {

// The names against the BIOS's own key words: every other test names keys.
TEST(Keys, NamesAreTheBiosKeyWords) {
  const std::pair<key::Key, std::uint16_t> cases[] = {
      {key::typed('a'), 0x1E61},  {key::typed('A'), 0x1E41},       {key::typed('1'), 0x0231},
      {key::typed('?'), 0x353F},  {key::SPACE, 0x3920},            {key::alt('a'), 0x1E00},
      {key::alt('p'), 0x1900},    {key::alt('x'), 0x2D00},         {key::alt(']'), 0x1B00},
      {key::alt('1'), 0x7800},    {key::alt('='), 0x8300},         {key::alt(key::ENTER), 0x1C00},
      {key::alt(key::F1), 0x6800}, {key::alt(key::F12), 0x8C00},   {key::alt(key::HOME), 0x9700},
      {key::ctrl('r'), 0x1312},   {key::ctrl('m'), 0x320D},        {key::TAB, 0x1709},
      {key::ctrl('t'), 0x1414},   {key::ctrl(key::F1), 0x5E00},    {key::ctrl(key::ENTER), 0x1C0A},
      {key::CTRL_PGDN, 0x7600},   {key::CTRL_PGUP, 0x8400},        {key::CTRL_UP, 0x8D00},
      {key::CTRL_DOWN, 0x9100},   {key::ctrl(key::LEFT), 0x7300},  {key::ctrl(key::F12), 0x8A00},
      {key::shift(key::F1), 0x5400}, {key::shift(key::F11), 0x8700}, {key::shift(key::HOME), 0x4700},
      {key::F1, 0x3B00},          {key::F10, 0x4400},              {key::F11, 0x8500},
      {key::ESC, 0x011B},         {key::ENTER, 0x1C0D},            {key::BACKSPACE, 0x0E08},
      {key::CTRL_BACKSPACE, 0x0E7F}, {key::SHIFT_TAB, 0x0F00},     {key::DEL, 0x5300},
  };
  for (auto [named, bios] : cases) EXPECT_EQ(named, bios) << std::hex << bios;
}

}  // namespace

namespace {

// The words of the tmux tests name the keys the programs read, and each key
// named has a word that names it back.
TEST(Keys, TmuxWordsNameTheKeys) {
  const std::pair<const char*, key::Key> cases[] = {
      {"Enter", key::ENTER},  {"Escape", key::ESC},      {"Space", key::SPACE},   {"Tab", key::TAB},
      {"BTab", key::SHIFT_TAB}, {"BSpace", key::BACKSPACE}, {"Up", key::UP},      {"NPage", key::PGDN},
      {"PPage", key::PGUP},   {"DC", key::DEL},          {"F1", key::F1},         {"F10", key::F10},
      {"F12", key::F12},      {"a", key::typed('a')},    {"A", key::typed('A')},  {"?", key::typed('?')},
      {"M-m", key::alt('m')}, {"M-M", key::alt('m')},    {"C-c", key::ctrl('c')}, {"M-F1", key::alt(key::F1)},
      {"C-NPage", key::CTRL_PGDN}, {"S-F1", key::shift(key::F1)}, {"M-1", key::alt('1')},
      {"\xC3\xAF", 0x008B},   {"\xC3\xA9", 0x0082},      // letters of the code page, as the terminal decodes them
  };
  for (auto [word, k] : cases) {
    EXPECT_EQ(key::named(word), k) << word;
    EXPECT_EQ(key::named(key::word_of(k)), k) << word << " back as " << key::word_of(k);
  }
  EXPECT_EQ(key::word_of(key::alt('m')), "M-m");
  EXPECT_EQ(key::word_of(key::ENTER), "Enter");
  EXPECT_EQ(key::named("\xE6\x9D\xB1"), KEY_UNTYPABLE);  // as a terminal's CJK letter comes
  for (const char* word : {"", "Return", "M-", "X-a", "M-Foo", "ab", "\xFF"}) EXPECT_EQ(key::named(word), 0) << word;
}

TEST(Keys, ALineOfWordsTypesWhatNamesNoKey) {
  std::vector<key::Key> keys;
  std::string bad;
  ASSERT_TRUE(key::parse_words("  M-m Space\tzo Enter na\xC3\xAF" "f ", keys, bad));
  const std::vector<key::Key> want = {key::alt('m'), key::SPACE, key::typed('z'), key::typed('o'), key::ENTER,
                                      key::typed('n'), key::typed('a'), 0x008B, key::typed('f')};
  EXPECT_EQ(keys, want);
  for (const char* line : {"Enter M-Foo", "caf\xFF", "C-"}) {
    keys.clear();
    EXPECT_FALSE(key::parse_words(line, keys, bad)) << line;
  }
  EXPECT_EQ(bad, "C-");
}

}  // namespace
