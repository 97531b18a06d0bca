#pragma once

#include <cstdint>
#include <string>

// A one-line editor, apart from its screen: the input box's, the action
// panel's edit line.
struct LineEdit {
  std::string text;
  int cursor = 0;
  bool insert = true;
  int max_len = 0;  // nothing is typed at or beyond it
  // What sets a field apart: the characters it takes (null: text bytes but
  // the white-space controls, and Ctrl-A and Ctrl-B), and whether
  // Ctrl-Backspace and Ctrl-T cut to the ends of the line.
  bool (*takes)(unsigned char c) = nullptr;
  bool cuts_to_ends = false;
  // The text is the one offered: a character typed before any other key
  // replaces it, so that a new name is simply typed.
  bool offered = false;
};

// Applies an editing key (Home, End, Left, Right, Backspace, Del,
// Ctrl-Backspace, Ctrl-T, Ins, or a typed character); false for any other
// key. Ctrl-Backspace deletes back to the previous path separator and
// Ctrl-T the word at the cursor, or with cuts_to_ends everything before the
// cursor and everything from it. Any key it takes ends the offer.
bool edit_key(LineEdit& e, std::uint16_t key);
