#include "platform/key_decode.h"

#include <algorithm>
#include <array>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/keys.h"

namespace {

using key::Key;

constexpr unsigned char ESC = 0x1B;
constexpr std::size_t MAX_SEQUENCE = 64;  // longer escape sequences are garbage

// Alt wins over Ctrl over Shift, as in the BIOS.
Key with_modifiers(Key k, int mods) {
  if (mods & MOD_ALT) return key::alt(k);
  if (mods & MOD_CTRL) return key::ctrl(k);
  if (mods & MOD_SHIFT) return key::shift(k);
  return k;
}

DecodedInput key_event(Key k, int mods, std::size_t length) {
  DecodedInput d;
  d.status = InputStatus::key;
  d.key = k;
  d.modifiers = mods;
  d.length = length;
  return d;
}

DecodedInput no_match(std::size_t length) {
  DecodedInput d;
  d.status = InputStatus::no_match;
  d.length = length;
  return d;
}

DecodedInput partial() { return DecodedInput{}; }

// One byte below 80h other than ESC.
DecodedInput decode_byte(unsigned char c) {
  switch (c) {
    case 0x00: return key_event(key::SPACE, MOD_CTRL, 1);  // Ctrl-Space
    case 0x08: return key_event(key::CTRL_BACKSPACE, MOD_CTRL, 1);
    case 0x09: return key_event(key::TAB, MOD_CTRL, 1);
    case 0x0A: return key_event(key::CTRL_ENTER, MOD_CTRL, 1);
    case 0x0D: return key_event(key::ENTER, 0, 1);
    case 0x1C: return key_event(0x2B1C, MOD_CTRL, 1);  // Ctrl-backslash
    case 0x1D: return key_event(0x1B1D, MOD_CTRL, 1);  // Ctrl-]
    case 0x1E: return key_event(0x071E, MOD_CTRL, 1);  // Ctrl-6
    case 0x1F: return key_event(0x0C1F, MOD_CTRL, 1);  // Ctrl-minus
    case 0x7F: return key_event(key::BACKSPACE, 0, 1);
    default: break;
  }
  if (c < 0x20) return key_event(static_cast<Key>(key::ASCII_KEYS['a' + c - 1].scan << 8 | c), MOD_CTRL, 1);
  key::AsciiKey k = key::ASCII_KEYS[c];
  return key_event(static_cast<Key>(k.scan << 8 | c), k.shift ? MOD_SHIFT : 0, 1);
}

// A character in UTF-8: the code page 437 byte with scan code 0, a key
// that says the code page lacks it, or dropped when it is no UTF-8.
DecodedInput decode_utf8(std::string_view in, bool paused) {
  auto lead = static_cast<unsigned char>(in[0]);
  std::size_t n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (n == 0) return no_match(1);
  char32_t cp = lead & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if (i >= in.size()) return paused ? no_match(in.size()) : partial();
    auto c = static_cast<unsigned char>(in[i]);
    if ((c & 0xC0) != 0x80) return no_match(i);
    cp = cp << 6 | (c & 0x3F);
  }
  constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return no_match(n);
  int b = cp437_from_unicode(cp);
  return key_event(static_cast<Key>(b < 0 ? KEY_UNTYPABLE : b), 0, n);
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
int xterm_modifiers(int param) {
  if (param < 2) return 0;
  int bits = param - 1, mods = 0;
  if (bits & 1) mods |= MOD_SHIFT;
  if (bits & (2 | 8)) mods |= MOD_ALT;
  if (bits & 4) mods |= MOD_CTRL;
  return mods;
}

// An escape sequence split into its parts: ESC [ or ESC O, an optional
// private marker, numeric parameters (the first sub-parameter of each),
// intermediate bytes, a final byte.
enum class Parse { partial, complete, broken };

struct Sequence {
  Parse state = Parse::partial;
  std::size_t length = 0;  // complete: the whole; broken: what is dropped
  char marker = 0;
  bool odd = false;  // intermediates or misplaced markers: nothing we know
  int params[4] = {};
  int count = 0;
  char final = 0;
};

Sequence parse_sequence(std::string_view in) {
  Sequence s;
  std::size_t i = 2;
  if (i < in.size() && in[i] >= 0x3C && in[i] <= 0x3F) s.marker = in[i++];
  int value = 0;
  bool sub = false;
  auto push = [&] {
    if (s.count < 4) s.params[s.count] = value;
    ++s.count;
    value = 0, sub = false;
  };
  for (; i < in.size() && i < MAX_SEQUENCE; ++i) {
    auto c = static_cast<unsigned char>(in[i]);
    if (c >= '0' && c <= '9') {
      if (!sub) value = std::min(value * 10 + (c - '0'), 99999);
    } else if (c == ';') {
      push();
    } else if (c == ':') {
      sub = true;
    } else if (c != '$' && c >= 0x20 && c <= 0x3F) {
      s.odd = true;
    } else if (c == '$' || (c >= 0x40 && c <= 0x7E)) {  // '$' ends rxvt's Shift keys
      push();
      s.final = static_cast<char>(c);
      s.state = Parse::complete;
      s.length = i + 1;
      return s;
    } else {
      // A byte that cannot belong to a sequence: the broken start is
      // dropped and the byte is read on its own.
      s.state = Parse::broken;
      s.length = i;
      return s;
    }
  }
  if (i >= MAX_SEQUENCE) s.state = Parse::broken, s.length = MAX_SEQUENCE;
  return s;
}

Key letter_key(char final) {
  switch (final) {
    case 'A': return key::UP;
    case 'B': return key::DOWN;
    case 'C': return key::RIGHT;
    case 'D': return key::LEFT;
    case 'H': return key::HOME;
    case 'F': return key::END;
    case 'P': return key::F1;
    case 'Q': return key::F2;
    case 'R': return key::F3;
    case 'S': return key::F4;
    default: return 0;
  }
}

// CSI n ~ (VT220 and xterm numbering).
Key tilde_key(int n) {
  switch (n) {
    case 1: case 7: return key::HOME;
    case 2: return key::INS;
    case 3: return key::DEL;
    case 4: case 8: return key::END;
    case 5: return key::PGUP;
    case 6: return key::PGDN;
    case 23: return key::F11;
    case 24: return key::F12;
    default: break;
  }
  if (n >= 11 && n <= 15) return static_cast<Key>(key::F1 + ((n - 11) << 8));  // F1 .. F5
  if (n >= 17 && n <= 21) return static_cast<Key>(key::F6 + ((n - 17) << 8));  // F6 .. F10
  return 0;
}

// A key named by its character and xterm modifiers (CSI u and CSI 27;m;c ~).
DecodedInput codepoint_key(int cp, int param, std::size_t length) {
  int mods = xterm_modifiers(param);
  Key k = 0;
  if (cp == 9) {
    k = mods & MOD_ALT ? key::ALT_TAB : mods & MOD_CTRL ? key::CTRL_TAB : mods & MOD_SHIFT ? key::SHIFT_TAB : key::TAB;
    return key_event(k, mods, length);
  }
  if (cp == 13) k = key::ENTER;
  else if (cp == 27) k = key::ESC;
  else if (cp == 8 || cp == 127) k = key::BACKSPACE;
  else if (cp >= 0x20 && cp < 0x7F) {
    if ((mods & MOD_SHIFT) && cp >= 'a' && cp <= 'z') cp -= 'a' - 'A';
    k = static_cast<Key>(key::ASCII_KEYS[cp].scan << 8 | cp);
  } else if (int b = cp437_from_unicode(static_cast<char32_t>(cp)); b > 0) {
    k = static_cast<Key>(b);
  } else if (cp >= 0xA0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
    return key_event(KEY_UNTYPABLE, mods, length);
  }
  if (k == 0) return no_match(length);
  return key_event(with_modifiers(k, mods), mods, length);
}

int mouse_modifiers(int b) {
  int mods = 0;
  if (b & 4) mods |= MOD_SHIFT;
  if (b & 8) mods |= MOD_ALT;
  if (b & 16) mods |= MOD_CTRL;
  return mods;
}

DecodedInput mouse_event(const Sequence& s) {
  int b = s.params[0], x = s.params[1], y = s.params[2];
  if (s.count != 3 || x < 1 || y < 1 || (b & 128)) return no_match(s.length);  // extra buttons
  if (b & 64) {  // the wheel: one key a notch, up or down; sideways is nothing here
    if ((b & 3) > 1 || (b & 32) || s.final != 'M') return no_match(s.length);
    return key_event(b & 1 ? key::WHEEL_DOWN : key::WHEEL_UP, mouse_modifiers(b), s.length);
  }
  DecodedInput d;
  d.status = InputStatus::mouse;
  d.length = s.length;
  int low = b & 3;
  d.mouse.button = low == 0 ? MOUSE_LEFT : low == 2 ? MOUSE_RIGHT : -1;
  d.mouse.action = s.final == 'm' ? MouseAction::release : (b & 32) ? MouseAction::motion : MouseAction::press;
  d.mouse.col = x - 1, d.mouse.row = y - 1;
  d.modifiers = mouse_modifiers(b);
  return d;
}

DecodedInput csi_event(const Sequence& s) {
  if (s.marker == '<' && (s.final == 'M' || s.final == 'm')) return mouse_event(s);
  if (s.marker || s.odd) return no_match(s.length);
  const int* p = s.params;
  Key k = 0;
  int mods = 0;
  switch (s.final) {
    case '~':
      if (p[0] == 27) return codepoint_key(p[2], p[1], s.length);  // xterm modifyOtherKeys
      k = tilde_key(p[0]), mods = xterm_modifiers(p[1]);
      break;
    case '^': k = tilde_key(p[0]), mods = MOD_CTRL; break;  // rxvt
    case '$': k = tilde_key(p[0]), mods = MOD_SHIFT; break;
    case '@': k = tilde_key(p[0]), mods = MOD_CTRL | MOD_SHIFT; break;
    case 'u': return codepoint_key(p[0], p[1], s.length);
    case 'Z': return key_event(key::SHIFT_TAB, MOD_SHIFT, s.length);
    case 'a': case 'b': case 'c': case 'd':  // rxvt Shift-arrows
      k = letter_key(static_cast<char>(s.final - 'a' + 'A')), mods = MOD_SHIFT;
      break;
    default: k = letter_key(s.final), mods = xterm_modifiers(p[1]); break;
  }
  if (k == 0) return no_match(s.length);
  return key_event(with_modifiers(k, mods), mods, s.length);
}

DecodedInput ss3_event(const Sequence& s) {
  if (s.marker || s.odd) return no_match(s.length);
  if (s.final >= 'a' && s.final <= 'd') {  // rxvt Ctrl-arrows
    Key k = letter_key(static_cast<char>(s.final - 'a' + 'A'));
    return key_event(key::ctrl(k), MOD_CTRL, s.length);
  }
  // The keypad in application mode, as the BIOS reports the PC keypad.
  constexpr std::string_view keypad_finals = "MjklmnopqrstuvwxyX";
  constexpr Key keypad_keys[] = {key::ENTER, 0x372A, 0x4E2B, 0x332C, 0x4A2D, 0x532E, 0x352F, 0x5230, 0x4F31,
                                 0x5032,    0x5133, 0x4B34, 0x4C35, 0x4D36, 0x4737, 0x4838, 0x4939, 0x0D3D};
  if (std::size_t i = keypad_finals.find(s.final); i != std::string_view::npos)
    return key_event(keypad_keys[i], 0, s.length);
  Key k = letter_key(s.final);
  int mods = xterm_modifiers(s.count >= 2 ? s.params[1] : s.params[0]);
  if (k == 0) return no_match(s.length);
  return key_event(with_modifiers(k, mods), mods, s.length);
}

// ESC [ or ESC O: a sequence, or when the input paused after those two
// bytes, Alt-[ or Alt-O.
DecodedInput decode_sequence(std::string_view in, bool paused) {
  bool csi = in[1] == '[';
  if (csi && in.size() >= 3 && in[2] == '[') {  // Linux console F1 .. F5: ESC [ [ A .. E
    if (in.size() == 3) return paused ? no_match(3) : partial();
    if (in[3] >= 'A' && in[3] <= 'E') return key_event(static_cast<Key>(key::F1 + ((in[3] - 'A') << 8)), 0, 4);
    return no_match(3);
  }
  Sequence s = parse_sequence(in);
  if (s.state == Parse::broken) return no_match(s.length);
  if (csi && s.length == 3 && s.final == 'M') {
    // An old-style mouse report (three raw bytes follow): not asked for,
    // but never to be read as keys.
    if (in.size() >= 6) return no_match(6);
    return paused ? no_match(in.size()) : partial();
  }
  if (s.state == Parse::partial) {
    if (!paused) return partial();
    if (in.size() > 2) return no_match(in.size());
    DecodedInput d = decode_byte(static_cast<unsigned char>(in[1]));
    return key_event(key::alt(d.key), d.modifiers | MOD_ALT, 2);
  }
  return csi ? csi_event(s) : ss3_event(s);
}

// ESC and what follows it: Esc, a sequence, or a key typed with Alt.
DecodedInput decode_escape(std::string_view in, bool paused) {
  if (in.size() == 1) return paused ? key_event(key::ESC, 0, 1) : partial();
  auto next = static_cast<unsigned char>(in[1]);
  if (next == '[' || next == 'O') return decode_sequence(in, paused);
  if (next == ESC) return key_event(key::ESC, 0, 1);  // Esc pressed twice, not Alt-Esc
  DecodedInput d = next < 0x80 ? decode_byte(next) : decode_utf8(in.substr(1), paused);
  if (d.status == InputStatus::key) {
    d.key = key::alt(d.key);
    d.modifiers |= MOD_ALT;
  }
  if (d.status != InputStatus::partial) d.length += 1;
  return d;
}

}  // namespace

DecodedInput decode_input(std::string_view in, bool paused) {
  if (in.empty()) return partial();
  auto c = static_cast<unsigned char>(in[0]);
  if (c == ESC) return decode_escape(in, paused);
  if (c < 0x80) return decode_byte(c);
  return decode_utf8(in, paused);
}
