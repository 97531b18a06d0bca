#pragma once

#include <cstdint>
#include <string>

// The input box's one-line editor, apart from its screen.
struct LineEdit {
  std::string text;
  int cursor = 0;
  bool insert = true;
  int max_len = 0;
};

// Applies an editing key (Home, End, Left, Right, Backspace, Del,
// Ctrl-Backspace, Ctrl-T, Ins, or a typed character); false for any other
// key. Ctrl-Backspace deletes back to the previous path separator.
bool edit_key(LineEdit& e, std::uint16_t key);
