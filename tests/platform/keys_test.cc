#include "platform/keys.h"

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
