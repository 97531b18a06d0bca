#pragma once

#include <cstdint>

#include "platform/keys.h"
#include "screen/video.h"

// Event codes besides BIOS key words.
constexpr std::uint16_t LEFT_PRESSED = 0xFF01, RIGHT_PRESSED = 0xFF02;
constexpr std::uint16_t LEFT_RELEASED = 0xFF11, RIGHT_RELEASED = 0xFF12;

// What a text field says to KEY_UNTYPABLE.
constexpr const char* UNTYPABLE_MESSAGE = "That character has no code page 437 form: it cannot be typed here.";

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
