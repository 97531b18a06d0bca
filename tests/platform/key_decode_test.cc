#include "platform/key_decode.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

#include "platform/backend.h"
#include "platform/keys.h"

namespace {

using namespace std::string_literals;

constexpr int S = MOD_SHIFT, C = MOD_CTRL, A = MOD_ALT;


// Every shorter piece of what an event consumes asks for more bytes.
void expect_prefixes_partial(const std::string& bytes, std::size_t length) {
  for (std::size_t n = 1; n < length; ++n) {
    DecodedInput d = decode_input(bytes.substr(0, n));
    EXPECT_EQ(d.status, InputStatus::partial) << escaped(bytes) << " cut to " << n;
    EXPECT_EQ(d.length, 0u) << escaped(bytes) << " cut to " << n;
  }
}

struct KeyCase {
  std::string bytes;
  std::uint16_t key;
  int mods;
  std::size_t length;
};

const KeyCase KEY_CASES[] = {
    // Printable ASCII with the US keyboard's scan codes.
    {"1", key::typed('1'), 0, 1}, {"a", key::typed('a'), 0, 1}, {"A", key::typed('A'), S, 1}, {" ", key::SPACE, 0, 1},
    {"z", key::typed('z'), 0, 1}, {"!", key::typed('!'), S, 1}, {"~", key::typed('~'), S, 1}, {"/", key::typed('/'), 0, 1},
    {"\\", key::typed('\\'), 0, 1}, {"[", key::typed('['), 0, 1}, {"=", key::typed('='), 0, 1}, {"ab", key::typed('a'), 0, 1},
    // Control characters.
    {"\r", key::ENTER, 0, 1}, {"\n", key::CTRL_ENTER, C, 1}, {"\x7f", key::BACKSPACE, 0, 1}, {"\x08", key::CTRL_BACKSPACE, C, 1},
    {"\t", key::TAB, C, 1}, {"\x12", key::ctrl('r'), C, 1}, {"\x14", key::ctrl('t'), C, 1}, {"\x01", key::ctrl('a'), C, 1},
    {"\x03", key::ctrl('c'), C, 1}, {"\x1a", key::ctrl('z'), C, 1}, {"\0"s, key::SPACE, C, 1}, {"\x1d", 0x1B1D, C, 1},
    // UTF-8 characters that code page 437 has: that byte, scan code 0.
    {"\xc3\xa9", 0x0082, 0, 2}, {"\xc2\xab", 0x00AE, 0, 2}, {"\xc3\x9f", 0x00E1, 0, 2},
    {"\xc2\xa0", 0x00FF, 0, 2}, {"\xe2\x94\x82", 0x00B3, 0, 3}, {"\xe2\x96\x91", 0x00B0, 0, 3},
    {"\xe2\x96\xb2", 0x001E, 0, 3}, {"\xc3\xa9x", 0x0082, 0, 2},
    // Characters it lacks: one key that says so.
    {"\xe2\x82\xac", KEY_UNTYPABLE, 0, 3}, {"\xc5\x91x", KEY_UNTYPABLE, 0, 2},
    {"\xf0\x9f\x98\x80", KEY_UNTYPABLE, 0, 4}, {"\x1b\xe2\x82\xac", KEY_UNTYPABLE, A, 4},
    {"\x1b[8364u", KEY_UNTYPABLE, 0, 7},
    // ESC before a key: that key with Alt.
    {"\x1bx", key::alt('x'), A, 2}, {"\x1bX", key::alt('x'), A | S, 2}, {"\x1b" "a", key::alt('a'), A, 2},
    {"\x1b" "1", key::alt('1'), A, 2}, {"\x1b" "8", key::alt('8'), A, 2}, {"\x1b" "0", key::alt('0'), A, 2},
    {"\x1b!", key::alt('1'), A | S, 2}, {"\x1b\r", key::alt(key::ENTER), A, 2}, {"\x1b]", key::alt(']'), A, 2},
    {"\x1b=", key::alt('='), A, 2}, {"\x1b;", key::alt(';'), A, 2}, {"\x1b\x7f", key::alt(key::BACKSPACE), A, 2},
    {"\x1b ", key::SPACE, A, 2}, {"\x1b\x12", key::alt('r'), A | C, 2}, {"\x1b\xc3\xa9", 0x0082, A, 3},
    {"\x1b\x1b", key::ESC, 0, 1}, {"\x1b\x1b[A", key::ESC, 0, 1},
    // Cursor and editing keys, CSI and SS3.
    {"\x1b[A", key::UP, 0, 3}, {"\x1b[B", key::DOWN, 0, 3}, {"\x1b[C", key::RIGHT, 0, 3},
    {"\x1b[D", key::LEFT, 0, 3}, {"\x1b[H", key::HOME, 0, 3}, {"\x1b[F", key::END, 0, 3},
    {"\x1bOA", key::UP, 0, 3}, {"\x1bOD", key::LEFT, 0, 3}, {"\x1bOH", key::HOME, 0, 3},
    {"\x1bOF", key::END, 0, 3}, {"\x1b[1~", key::HOME, 0, 4}, {"\x1b[2~", key::INS, 0, 4},
    {"\x1b[3~", key::DEL, 0, 4}, {"\x1b[4~", key::END, 0, 4}, {"\x1b[5~", key::PGUP, 0, 4},
    {"\x1b[6~", key::PGDN, 0, 4}, {"\x1b[7~", key::HOME, 0, 4}, {"\x1b[8~", key::END, 0, 4},
    {"\x1b[Z", key::SHIFT_TAB, S, 3},
    // Function keys.
    {"\x1bOP", key::F1, 0, 3}, {"\x1bOS", key::F4, 0, 3}, {"\x1b[11~", key::F1, 0, 5},
    {"\x1b[15~", key::F5, 0, 5}, {"\x1b[17~", key::F6, 0, 5}, {"\x1b[21~", key::F10, 0, 5},
    {"\x1b[23~", key::F11, 0, 5}, {"\x1b[24~", key::F12, 0, 5}, {"\x1b[[A", key::F1, 0, 4},
    {"\x1b[[E", key::F5, 0, 4},
    // The xterm modifier parameter.
    {"\x1b[1;5A", key::CTRL_UP, C, 6}, {"\x1b[1;5B", key::CTRL_DOWN, C, 6}, {"\x1b[1;5C", key::ctrl(key::RIGHT), C, 6},
    {"\x1b[1;5D", key::ctrl(key::LEFT), C, 6}, {"\x1b[1;5H", key::ctrl(key::HOME), C, 6}, {"\x1b[1;5F", key::ctrl(key::END), C, 6},
    {"\x1b[5;5~", key::CTRL_PGUP, C, 6}, {"\x1b[6;5~", key::CTRL_PGDN, C, 6}, {"\x1b[2;5~", key::ctrl(key::INS), C, 6},
    {"\x1b[3;5~", key::ctrl(key::DEL), C, 6}, {"\x1b[1;3A", key::alt(key::UP), A, 6}, {"\x1b[1;3B", key::alt(key::DOWN), A, 6},
    {"\x1b[1;3D", key::alt(key::LEFT), A, 6}, {"\x1b[1;3C", key::alt(key::RIGHT), A, 6}, {"\x1b[5;3~", key::alt(key::PGUP), A, 6},
    {"\x1b[6;3~", key::alt(key::PGDN), A, 6}, {"\x1b[3;3~", key::alt(key::DEL), A, 6}, {"\x1b[1;2A", key::UP, S, 6},
    {"\x1b[1;6A", key::CTRL_UP, C | S, 6}, {"\x1b[1;7A", key::alt(key::UP), C | A, 6}, {"\x1b[1;9A", key::alt(key::UP), A, 6},
    {"\x1b[1;2P", key::shift(key::F1), S, 6}, {"\x1b[1;5P", key::ctrl(key::F1), C, 6}, {"\x1b[1;3P", key::alt(key::F1), A, 6},
    {"\x1b[21;2~", key::shift(key::F10), S, 7}, {"\x1b[24;5~", key::ctrl(key::F12), C, 7}, {"\x1b[23;3~", key::alt(key::F11), A, 7},
    {"\x1bO5P", key::ctrl(key::F1), C, 4},
    // Keys named by their character (CSI u, xterm modifyOtherKeys).
    {"\x1b[13;5u", key::CTRL_ENTER, C, 7}, {"\x1b[27;5;13~", key::CTRL_ENTER, C, 10}, {"\x1b[13;3u", key::alt(key::ENTER), A, 7},
    {"\x1b[13;2u", key::ENTER, S, 7}, {"\x1b[9;5u", key::CTRL_TAB, C, 6}, {"\x1b[9;2u", key::SHIFT_TAB, S, 6},
    {"\x1b[127;3u", key::alt(key::BACKSPACE), A, 8}, {"\x1b[97;5u", key::ctrl('a'), C, 7}, {"\x1b[97;3u", key::alt('a'), A, 7},
    {"\x1b[97;4u", key::alt('a'), A | S, 7}, {"\x1b[97;2u", key::typed('A'), S, 7}, {"\x1b[27u", key::ESC, 0, 5},
    {"\x1b[233u", 0x0082, 0, 6}, {"\x1b[97:65;2u", key::typed('A'), S, 10},
    // rxvt's forms.
    {"\x1b[5^", key::CTRL_PGUP, C, 4}, {"\x1b[2$", key::INS, S, 4}, {"\x1bOa", key::CTRL_UP, C, 3},
    {"\x1b[a", key::UP, S, 3},
    // The keypad in application mode.
    {"\x1bOM", key::ENTER, 0, 3}, {"\x1bOp", 0x5230, 0, 3}, {"\x1bOx", 0x4838, 0, 3},
    {"\x1bOk", 0x4E2B, 0, 3},
};

TEST(KeyDecode, Keys) {
  for (const KeyCase& c : KEY_CASES) {
    DecodedInput d = decode_input(c.bytes);
    EXPECT_EQ(d.status, InputStatus::key) << escaped(c.bytes);
    EXPECT_EQ(d.key, c.key) << escaped(c.bytes) << std::hex << " gave " << d.key;
    EXPECT_EQ(d.modifiers, c.mods) << escaped(c.bytes);
    EXPECT_EQ(d.length, c.length) << escaped(c.bytes);
    expect_prefixes_partial(c.bytes, c.length);
  }
}

struct MouseCase {
  std::string bytes;
  int button;
  MouseAction action;
  int col, row, mods;
};

const MouseCase MOUSE_CASES[] = {
    {"\x1b[<0;5;3M", MOUSE_LEFT, MouseAction::press, 4, 2, 0},
    {"\x1b[<0;5;3m", MOUSE_LEFT, MouseAction::release, 4, 2, 0},
    {"\x1b[<2;1;1M", MOUSE_RIGHT, MouseAction::press, 0, 0, 0},
    {"\x1b[<2;80;25m", MOUSE_RIGHT, MouseAction::release, 79, 24, 0},
    {"\x1b[<32;10;2M", MOUSE_LEFT, MouseAction::motion, 9, 1, 0},
    {"\x1b[<34;11;2M", MOUSE_RIGHT, MouseAction::motion, 10, 1, 0},
    {"\x1b[<1;3;3M", -1, MouseAction::press, 2, 2, 0},  // middle button: the pointer only
    {"\x1b[<35;7;8M", -1, MouseAction::motion, 6, 7, 0},
    {"\x1b[<4;1;1M", MOUSE_LEFT, MouseAction::press, 0, 0, S},
    {"\x1b[<8;1;1M", MOUSE_LEFT, MouseAction::press, 0, 0, A},
    {"\x1b[<16;1;1M", MOUSE_LEFT, MouseAction::press, 0, 0, C},
    {"\x1b[<0;200;100M", MOUSE_LEFT, MouseAction::press, 199, 99, 0},
};

TEST(KeyDecode, MouseReports) {
  for (const MouseCase& c : MOUSE_CASES) {
    DecodedInput d = decode_input(c.bytes + "x");
    EXPECT_EQ(d.status, InputStatus::mouse) << escaped(c.bytes);
    EXPECT_EQ(d.length, c.bytes.size()) << escaped(c.bytes);
    EXPECT_EQ(d.mouse.button, c.button) << escaped(c.bytes);
    EXPECT_EQ(d.mouse.action, c.action) << escaped(c.bytes);
    EXPECT_EQ(d.mouse.col, c.col) << escaped(c.bytes);
    EXPECT_EQ(d.mouse.row, c.row) << escaped(c.bytes);
    EXPECT_EQ(d.modifiers, c.mods) << escaped(c.bytes);
    expect_prefixes_partial(c.bytes, c.bytes.size());
  }
}

// The wheel is a key a notch, wherever the pointer is, with the modifiers
// held.
TEST(KeyDecode, WheelNotches) {
  const KeyCase cases[] = {
      {"\x1b[<64;5;3M", key::WHEEL_UP, 0, 10}, {"\x1b[<65;80;25M", key::WHEEL_DOWN, 0, 12},
      {"\x1b[<80;1;1M", key::WHEEL_UP, C, 10}, {"\x1b[<69;1;1M", key::WHEEL_DOWN, S, 10},
  };
  for (const KeyCase& c : cases) {
    DecodedInput d = decode_input(c.bytes);
    EXPECT_EQ(d.status, InputStatus::key) << escaped(c.bytes);
    EXPECT_EQ(d.key, c.key) << escaped(c.bytes);
    EXPECT_EQ(d.modifiers, c.mods) << escaped(c.bytes);
    EXPECT_EQ(d.length, c.length) << escaped(c.bytes);
  }
}

// Bytes that mean nothing here are consumed, so that input goes on.
struct DropCase {
  std::string bytes;
  std::size_t length;
};

const DropCase DROP_CASES[] = {
    // Complete sequences we do not know.
    {"\x1b[?1;2c", 7}, {"\x1b[200~", 6}, {"\x1b[201~x", 6}, {"\x1b[E", 3}, {"\x1b[99~", 5},
    {"\x1b[I", 3}, {"\x1bO~", 3}, {"\x1b[1 q", 5}, {"\x1b[[Z", 3},
    {"\x1b[M !!", 6},  // an old-style mouse report, raw bytes after CSI M
    // Mouse reports outside the PC mouse: extra buttons, the wheel sideways
    // or let go of, broken positions.
    {"\x1b[<66;1;1M", 10}, {"\x1b[<67;1;1M", 10}, {"\x1b[<64;1;1m", 10}, {"\x1b[<96;1;1M", 10},
    {"\x1b[<128;1;1M", 11}, {"\x1b[<0;0;1M", 9},
    {"\x1b[<0;1M", 7}, {"\x1b[<0;1;1;1M", 11},
    // Broken sequences: the start is dropped, the odd byte is read next.
    {"\x1b[1\x03", 3}, {"\x1b[\xc3\xa9", 2}, {"\x1bO\r", 2},
    // Bytes that are no UTF-8.
    {"\x80", 1},
    {"\xff", 1}, {"\xc0\x80", 1}, {"\xc3" "A", 1}, {"\xe2\x82" "A", 2}, {"\xed\xa0\x80", 3},
    {"\xe0\x80\x80", 3}, {"\xf4\x90\x80\x80", 4},
    // A sequence that never ends.
    {"\x1b[" + std::string(70, '1'), 64},
};

TEST(KeyDecode, DroppedBytes) {
  for (const DropCase& c : DROP_CASES) {
    DecodedInput d = decode_input(c.bytes);
    EXPECT_EQ(d.status, InputStatus::no_match) << escaped(c.bytes);
    EXPECT_EQ(d.length, c.length) << escaped(c.bytes);
    expect_prefixes_partial(c.bytes, c.length);
  }
}

// After the wait for more bytes, a prefix stands for itself.
TEST(KeyDecode, AfterThePause) {
  const KeyCase keys[] = {
      {"\x1b", key::ESC, 0, 1}, {"\x1b[", key::alt('['), A, 2}, {"\x1bO", key::alt('o'), A | S, 2},
      {"\x1b[A", key::UP, 0, 3},  // complete ones stay as they are
  };
  for (const KeyCase& c : keys) {
    DecodedInput d = decode_input(c.bytes, true);
    EXPECT_EQ(d.status, InputStatus::key) << escaped(c.bytes);
    EXPECT_EQ(d.key, c.key) << escaped(c.bytes) << std::hex << " gave " << d.key;
    EXPECT_EQ(d.modifiers, c.mods) << escaped(c.bytes);
    EXPECT_EQ(d.length, c.length) << escaped(c.bytes);
  }
  const DropCase drops[] = {
      {"\x1b[1;5", 5}, {"\x1b[<0;1", 6}, {"\x1b[[", 3}, {"\x1b[M !", 5}, {"\xc3", 1},
      {"\xe2\x94", 2}, {"\x1b\xc3", 2},
  };
  for (const DropCase& c : drops) {
    DecodedInput d = decode_input(c.bytes, true);
    EXPECT_EQ(d.status, InputStatus::no_match) << escaped(c.bytes);
    EXPECT_EQ(d.length, c.length) << escaped(c.bytes);
  }
  EXPECT_EQ(decode_input("", true).status, InputStatus::partial);
}

// Whatever arrives, each step consumes at least one byte and no more than
// there are, so input can never hang or overrun.
TEST(KeyDecode, AnyBytesMakeProgress) {
  const std::string alphabet = "\x1b[O<;:0123456789~uMmAZ$^ \x7f\x80\xc3\xa9\xe2\x94\xf0\r"s + '\0';
  std::uint32_t seed = 12345;
  std::string bytes;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245 + 12345;
    bytes += alphabet[(seed >> 16) % alphabet.size()];
  }
  std::string_view rest = bytes;
  while (!rest.empty()) {
    DecodedInput d = decode_input(rest, true);
    ASSERT_NE(d.status, InputStatus::partial);
    ASSERT_GE(d.length, 1u);
    ASSERT_LE(d.length, rest.size());
    rest.remove_prefix(d.length);
  }
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    for (const std::string& s : {one, "\x1b" + one, "\x1b[" + one, "\x1bO" + one, "\x1b[<" + one}) {
      DecodedInput d = decode_input(s, true);
      EXPECT_GE(d.length, 1u) << escaped(s);
      EXPECT_LE(d.length, s.size()) << escaped(s);
    }
  }
}

}  // namespace
