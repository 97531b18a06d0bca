#include "screen/input.h"

#include "platform/backend.h"

std::uint16_t zpoll(Video& v, bool press, int wait_ms) {
  zflush(v);
  Backend& b = v.backend;
  std::uint16_t k = b.next_key(b.state, wait_ms);
  if (k) return k;
  if (press) {
    if (b.take_press(b.state, MOUSE_LEFT)) return LEFT_PRESSED;
    if (b.take_press(b.state, MOUSE_RIGHT)) return RIGHT_PRESSED;
  } else {
    if (b.take_release(b.state, MOUSE_LEFT)) return LEFT_RELEASED;
    if (b.take_release(b.state, MOUSE_RIGHT)) return RIGHT_RELEASED;
  }
  return 0;
}

std::uint16_t zwait_event(Video& v) {
  for (;;)
    if (std::uint16_t e = zpoll(v, true)) return e;
}

bool shift_state(Video& v, int which) {
  int m = v.backend.modifiers(v.backend.state);
  if (which == 0) return m & MOD_SHIFT;
  if (which == 1) return m & MOD_CTRL;
  return m & MOD_ALT;
}

void pointer_cell(Video& v, int& col, int& row) { v.backend.pointer(v.backend.state, col, row); }

void move_pointer(Video& v, int col, int row) { v.backend.move_pointer(v.backend.state, col, row); }

bool button_held(Video& v, int button) { return v.backend.buttons_held(v.backend.state) & (1 << button); }

void wait_release(Video& v) {
  Backend& b = v.backend;
  while (b.buttons_held(b.state)) b.next_key(b.state, 50);
  b.take_release(b.state, MOUSE_LEFT);
  b.take_release(b.state, MOUSE_RIGHT);
}
