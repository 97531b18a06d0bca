#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The PC's key words as the BIOS reports them: the key's scan code in the
// high byte, its character in the low one. The decoder makes them from the
// terminal's bytes; everything above names keys through this header:
// key::ESC, key::F1, key::alt('p'), key::ctrl('r'), key::ctrl(key::PGDN).
namespace key {

using Key = std::uint16_t;

constexpr Key code(int scan, int ch = 0) { return static_cast<Key>(scan << 8 | ch); }

// The US keyboard: the scan code of each printable character, and whether
// it is typed with Shift.
struct AsciiKey {
  std::uint8_t scan = 0;
  bool shift = false;
};

constexpr std::array<AsciiKey, 128> make_ascii_keys() {
  std::array<AsciiKey, 128> t{};
  struct Row {
    const char* plain;
    const char* shifted;
    std::uint8_t first_scan;
  };
  constexpr Row rows[] = {{"1234567890-=", "!@#$%^&*()_+", 0x02},
                          {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
                          {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
                          {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B}};
  for (const Row& r : rows)
    for (int i = 0; r.plain[i]; ++i) {
      auto scan = static_cast<std::uint8_t>(r.first_scan + i);
      t[static_cast<unsigned char>(r.plain[i])] = {scan, false};
      t[static_cast<unsigned char>(r.shifted[i])] = {scan, true};
    }
  t[' '] = {0x39, false};
  return t;
}

inline constexpr std::array<AsciiKey, 128> ASCII_KEYS = make_ascii_keys();

// A printable character as typed: typed('a') is 1E61h, typed('A') 1E41h.
constexpr Key typed(char c) { return code(ASCII_KEYS[static_cast<unsigned char>(c) & 0x7F].scan, c & 0x7F); }

inline constexpr Key ESC = 0x011B, BACKSPACE = 0x0E08, CTRL_BACKSPACE = 0x0E7F, ENTER = 0x1C0D, CTRL_ENTER = 0x1C0A,
                     SPACE = 0x3920, SHIFT_TAB = 0x0F00, CTRL_TAB = 0x9400, ALT_TAB = 0xA500;
inline constexpr Key F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00, F6 = 0x4000, F7 = 0x4100,
                     F8 = 0x4200, F9 = 0x4300, F10 = 0x4400, F11 = 0x8500, F12 = 0x8600;
inline constexpr Key HOME = 0x4700, UP = 0x4800, PGUP = 0x4900, LEFT = 0x4B00, RIGHT = 0x4D00, END = 0x4F00,
                     DOWN = 0x5000, PGDN = 0x5100, INS = 0x5200, DEL = 0x5300;

// The key with Alt held, where the BIOS has a code for it.
constexpr Key alt(Key k) {
  int scan = k >> 8;
  if (scan >= 0x02 && scan <= 0x0D) return code(scan + 0x76);  // Alt-1 .. Alt-=
  if (scan >= 0x3B && scan <= 0x44) return code(scan + 0x2D);  // Alt-F1 .. Alt-F10
  if (scan >= 0x47 && scan <= 0x53) return code(scan + 0x50);  // Alt-Home .. Alt-Del
  if (k == F11 || k == F12) return code(scan + 6);
  if (scan == 0x39) return SPACE;
  if (scan == 0x0F) return ALT_TAB;
  if (scan >= 0x01 && scan <= 0x35) return code(scan);  // letters, Esc, Enter, punctuation
  return k;
}

// The key with Ctrl held: a letter keeps its scan code with the control
// character; the BIOS's own codes for the function and movement keys.
constexpr Key ctrl(Key k) {
  int scan = k >> 8, c = k & 0xFF;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return static_cast<Key>((k & 0xFF00) | (c & 0x1F));
  if (scan >= 0x3B && scan <= 0x44 && c == 0) return code(scan + 0x23);  // Ctrl-F1 ..
  switch (k) {
    case ENTER: return CTRL_ENTER;
    case BACKSPACE: return CTRL_BACKSPACE;
    case HOME: return 0x7700;
    case UP: return 0x8D00;
    case PGUP: return 0x8400;
    case LEFT: return 0x7300;
    case RIGHT: return 0x7400;
    case END: return 0x7500;
    case DOWN: return 0x9100;
    case PGDN: return 0x7600;
    case INS: return 0x9200;
    case DEL: return 0x9300;
    case F11: return 0x8900;
    case F12: return 0x8A00;
    default: return k;
  }
}

// The key with Shift held, for the keys whose code Shift changes beyond
// the character.
constexpr Key shift(Key k) {
  int scan = k >> 8;
  if (scan >= 0x3B && scan <= 0x44 && (k & 0xFF) == 0) return code(scan + 0x19);  // Shift-F1 ..
  if (k == F11 || k == F12) return code(scan + 2);
  return k;
}

constexpr Key alt(char c) { return alt(typed(c)); }
constexpr Key ctrl(char c) { return ctrl(typed(c)); }

// The mouse wheel, which the PC mouse lacks, comes as keys of its own,
// numbered after the X11 buttons 4 and 5; their character byte is a
// control character, which no text field takes.
inline constexpr Key WHEEL_UP = 0xFF04, WHEEL_DOWN = 0xFF05;

// A terminal sends Tab and Ctrl-I alike.
inline constexpr Key TAB = ctrl('i');
inline constexpr Key CTRL_PGDN = ctrl(PGDN), CTRL_PGUP = ctrl(PGUP), CTRL_UP = ctrl(UP), CTRL_DOWN = ctrl(DOWN);

// Keys by the words tmux's send-keys knows them by, so that a script of
// keys reads the same for the headless back end as for a real terminal:
// "Enter", "Escape", "Space", "Tab", "BTab", "BSpace", "Up", "Down",
// "Left", "Right", "Home", "End", "PPage", "NPage", "IC", "DC", "F1" to
// "F12", a single character ("a", "?", "ï" in UTF-8, as the terminal
// decodes it), each after any of the prefixes "C-", "M-" and "S-". 0 for a
// word that names no key.
Key named(std::string_view word);

// The word `named` takes back to `k`, the shortest there is; "" for a key
// no word names.
std::string word_of(Key k);

// A line of key words as send-keys takes them: each word that names a key
// is that key, any other word is typed character by character. Appends the
// keys; false, with `bad` the word, at a word that is neither (a prefix on
// something that is not a key, bytes that are no character).
bool parse_words(std::string_view line, std::vector<Key>& keys, std::string& bad);

}  // namespace key
