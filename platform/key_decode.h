#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Turns the bytes a terminal sends into the PC's events: BIOS key words
// (scan code high, character low) with the modifiers held, and mouse
// reports. Pure: the caller owns the input buffer and the Esc wait.

enum class InputStatus {
  key,       // `key` and `modifiers` hold a key
  mouse,     // `mouse` and `modifiers` hold a mouse report
  partial,   // the bytes begin an event that more bytes would complete
  no_match,  // the first `length` bytes mean nothing here and are dropped
};

enum class MouseAction { press, release, motion };

struct MouseReport {
  int button = -1;  // MOUSE_LEFT, MOUSE_RIGHT, or -1: another button or none
  MouseAction action = MouseAction::motion;
  int col = 0, row = 0;  // the pointer's cell, from 0
};

struct DecodedInput {
  InputStatus status = InputStatus::partial;
  std::size_t length = 0;  // bytes consumed; 0 when partial
  std::uint16_t key = 0;
  int modifiers = 0;  // MOD_* bits
  MouseReport mouse;
};

// Decodes the first event of `bytes`. `paused`: no more bytes came within
// the wait for them, so a prefix now stands for itself (a lone ESC is Esc,
// ESC [ is Alt-[) or is dropped; the answer is then never partial unless
// `bytes` is empty.
DecodedInput decode_input(std::string_view bytes, bool paused = false);
