#include "screen/line_editor.h"

#include "base/char_class.h"
#include "screen/input.h"

namespace {

// Typed characters the field takes: Ctrl-A, Ctrl-B and text bytes other
// than the white-space controls.
bool typable(unsigned char c) {
  if (c == 1 || c == 2) return true;
  if (c >= 9 && c <= 13) return false;
  return class_of(c) & TEXT_BYTE;
}

void type(LineEdit& e, char c) {
  int len = static_cast<int>(e.text.size());
  if (e.cursor >= e.max_len) return;
  if (e.insert) {
    if (len >= e.max_len) return;
    e.text.insert(e.text.begin() + e.cursor, c);
  } else if (e.cursor < len) {
    e.text[e.cursor] = c;
  } else if (len < e.max_len) {
    e.text.push_back(c);
  } else {
    return;
  }
  ++e.cursor;
}

}  // namespace

bool edit_key(LineEdit& e, std::uint16_t k) {
  bool offered = e.offered;
  e.offered = false;
  int len = static_cast<int>(e.text.size());
  switch (k) {
    case key::HOME: e.cursor = 0; return true;
    case key::END: e.cursor = len; return true;
    case key::LEFT: if (e.cursor > 0) --e.cursor; return true;
    case key::RIGHT: if (e.cursor < len) ++e.cursor; return true;
    case key::BACKSPACE:
      if (e.cursor > 0) e.text.erase(--e.cursor, 1);
      return true;
    case key::DEL:
      if (e.cursor < len) e.text.erase(e.cursor, 1);
      return true;
    case key::CTRL_BACKSPACE: {
      if (e.cuts_to_ends) {
        e.text.erase(0, e.cursor), e.cursor = 0;
        return true;
      }
      if (e.cursor == 0) return true;
      int from = e.cursor - 1;  // at least one character
      while (from > 0 && e.text[from - 1] != '/') --from;
      e.text.erase(from, e.cursor - from);
      e.cursor = from;
      return true;
    }
    case key::ctrl('t'): {
      if (e.cuts_to_ends) {
        e.text.erase(e.cursor);
        return true;
      }
      if (e.cursor >= len) return true;
      int to = e.cursor + 1;
      if (is_word_letter(static_cast<unsigned char>(e.text[e.cursor])))
        while (to < len && is_word_letter(static_cast<unsigned char>(e.text[to]))) ++to;
      e.text.erase(e.cursor, to - e.cursor);
      return true;
    }
    case key::INS: e.insert = !e.insert; return true;
    default: break;
  }
  unsigned char c = k & 0xFF;
  if (!c || !(e.takes ? e.takes(c) : typable(c))) {
    e.offered = offered;  // a key it does not take leaves the offer
    return false;
  }
  if (offered) e.text.clear(), e.cursor = 0;
  type(e, static_cast<char>(c));
  return true;
}
