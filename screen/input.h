#pragma once

#include <cstdint>

#include "screen/video.h"

// Event codes besides BIOS key words.
constexpr std::uint16_t LEFT_PRESSED = 0xFF01, RIGHT_PRESSED = 0xFF02;
constexpr std::uint16_t LEFT_RELEASED = 0xFF11, RIGHT_RELEASED = 0xFF12;

namespace key {
constexpr std::uint16_t ESC = 0x011B, ENTER = 0x1C0D, CTRL_ENTER = 0x1C0A, BACKSPACE = 0x0E08,
                        CTRL_BACKSPACE = 0x0E7F, CTRL_T = 0x1414, F1 = 0x3B00, ALT_X = 0x2D00, INS = 0x5200,
                        DEL = 0x5300, HOME = 0x4700, UP = 0x4800, PGUP = 0x4900, LEFT = 0x4B00, RIGHT = 0x4D00,
                        END = 0x4F00, DOWN = 0x5000, PGDN = 0x5100, CTRL_PGDN = 0x7600, CTRL_PGUP = 0x8400,
                        CTRL_UP = 0x8D00, CTRL_DOWN = 0x9100;
}

// Shows the screen, then the next event: a key, or with `press` a button
// press (else a release), or 0 when nothing came within wait_ms (-1: wait).
std::uint16_t zpoll(Video& v, bool press, int wait_ms = -1);

// Waits for a key or a button press.
std::uint16_t zwait_event(Video& v);

// 0 either Shift, 1 Ctrl, other Alt: held with the latest event.
bool shift_state(Video& v, int which);

void pointer_cell(Video& v, int& col, int& row);
void move_pointer(Video& v, int col, int row);
bool button_held(Video& v, int button);

// Until no button is held; then forgets the releases, so that the click
// that closed a window is not seen by the one below.
void wait_release(Video& v);
