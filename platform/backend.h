#pragma once

#include <cstdint>
#include <string>

#include "platform/screen_grid.h"

// Mouse buttons as the back ends count them.
enum MouseButton : int { MOUSE_LEFT = 0, MOUSE_RIGHT = 1 };

// A character typed or pasted that code page 437 lacks: one key of its own
// (never taken for several), so that a text field can say why nothing
// came. Its character byte is a control character no field takes.
constexpr std::uint16_t KEY_UNTYPABLE = 0xFF06;

// Modifier bits of the latest input event.
enum Modifier : int { MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4 };

// What shows the screen grid and delivers keys and mouse events: the real
// terminal, or a headless one for tests. Chosen once at start-up.
struct Backend {
  void* state = nullptr;
  // Takes over the display; false with a reason when it cannot.
  bool (*open)(void* state, std::string& error) = nullptr;
  // Gives the display back exactly as it was found. Safe to call twice.
  void (*close)(void* state) = nullptr;
  // Shows the grid, sending only what changed since the last call.
  void (*present)(void* state, const ScreenGrid& grid) = nullptr;
  // The next key as a BIOS key word (scan code high, character low), or a
  // notch of the wheel (key::WHEEL_UP, key::WHEEL_DOWN). Waits up to
  // timeout_ms (-1: for ever); returns 0 on time-out or when a mouse event
  // came instead (its state is then updated).
  std::uint16_t (*next_key)(void* state, int timeout_ms) = nullptr;
  // MOD_* bits of the latest event.
  int (*modifiers)(void* state) = nullptr;
  // True once for every press (release) of the button since the last ask.
  bool (*take_press)(void* state, int button) = nullptr;
  bool (*take_release)(void* state, int button) = nullptr;
  // Buttons held now (bit 0 left, bit 1 right), and the pointer's cell.
  int (*buttons_held)(void* state) = nullptr;
  void (*pointer)(void* state, int& col, int& row) = nullptr;
  void (*move_pointer)(void* state, int col, int row) = nullptr;
  // One of the sixteen text colours shown as r, g, b (0..255); reset
  // restores the display's own colours.
  void (*set_palette)(void* state, int colour, int r, int g, int b) = nullptr;
  void (*reset_palette)(void* state) = nullptr;
  void (*sleep_ms)(void* state, int ms) = nullptr;
  // A millisecond clock for repeats (null: the steady clock).
  long (*now_ms)(void* state) = nullptr;
};
