#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/backend.h"

// Input a test scripts for the headless back end.
struct HeadlessEvent {
  // pause: `code` milliseconds pass before the next event (a button held).
  enum Kind { key, press, release, move, pause } kind = key;
  std::uint16_t code = 0;  // key: the key word
  int button = MOUSE_LEFT;
  int col = 0, row = 0;    // mouse events: the pointer's cell
  int modifiers = 0;
};

// A back end without a display: it keeps the last presented grid and takes
// its input from a queue. When a program waits for input that the script
// does not hold, the run ends through program_exit(EXIT_SCRIPT_ENDED).
struct Headless {
  ScreenGrid shown;
  int presents = 0;
  std::deque<HeadlessEvent> input;
  int modifiers = 0;
  int held = 0;
  int presses[2] = {}, releases[2] = {};
  int col = 0, row = 0;
  int slept_ms = 0;
  bool open = false;
  int palette_sets = 0;
  bool palette_reset = false;
};

constexpr int EXIT_SCRIPT_ENDED = 70;

Backend headless_backend(Headless& h);

// Script helpers.
void push_key(Headless& h, std::uint16_t code, int modifiers = 0);
void push_click(Headless& h, int col, int row, int button = MOUSE_LEFT);
void push_mouse(Headless& h, HeadlessEvent::Kind kind, int col, int row, int button = MOUSE_LEFT);
void push_pause(Headless& h, int ms);
