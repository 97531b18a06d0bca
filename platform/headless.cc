#include "platform/headless.h"

#include <algorithm>

#include "platform/exit.h"

namespace {

Headless& self(void* s) { return *static_cast<Headless*>(s); }

// Applies mouse events at the front of the queue; true when a key is next.
// Applies a mouse event at the front of the queue (one per call, as a
// terminal delivers them); true when a key is next instead.
bool settle_mouse(Headless& h) {
  if (h.input.empty() || h.input.front().kind == HeadlessEvent::key) return !h.input.empty();
  HeadlessEvent e = h.input.front();
  h.input.pop_front();
  h.col = e.col, h.row = e.row, h.modifiers = e.modifiers;
  if (e.kind == HeadlessEvent::press) ++h.presses[e.button], h.held |= 1 << e.button;
  if (e.kind == HeadlessEvent::release) ++h.releases[e.button], h.held &= ~(1 << e.button);
  return false;
}

std::uint16_t next_key(void* s, int timeout_ms) {
  Headless& h = self(s);
  if (!h.input.empty() && h.input.front().kind == HeadlessEvent::pause) {
    HeadlessEvent& p = h.input.front();
    int t = timeout_ms < 0 ? p.code : std::min<int>(timeout_ms, p.code);
    h.slept_ms += t;
    p.code = static_cast<std::uint16_t>(p.code - t);
    if (p.code == 0) h.input.pop_front();
    return 0;
  }
  if (h.input.empty()) {
    // Waiting for good on an empty script (or an hour of script time, a
    // button held for ever) ends the run.
    if (timeout_ms < 0 || h.slept_ms > 3600 * 1000) program_exit(EXIT_SCRIPT_ENDED);
    h.slept_ms += timeout_ms;
    return 0;
  }
  if (!settle_mouse(h)) return 0;
  HeadlessEvent e = h.input.front();
  h.input.pop_front();
  h.modifiers = e.modifiers;
  return e.code;
}

bool take(int& count) {
  if (count == 0) return false;
  count = 0;
  return true;
}

}  // namespace

Backend headless_backend(Headless& h) {
  Backend b;
  b.state = &h;
  b.open = [](void* s, std::string&) { return self(s).open = true; };
  b.close = [](void* s) { self(s).open = false; };
  b.present = [](void* s, const ScreenGrid& g) {
    self(s).shown = g;
    ++self(s).presents;
  };
  b.next_key = next_key;
  b.modifiers = [](void* s) { return self(s).modifiers; };
  b.take_press = [](void* s, int button) { return take(self(s).presses[button]); };
  b.take_release = [](void* s, int button) { return take(self(s).releases[button]); };
  b.buttons_held = [](void* s) { return self(s).held; };
  b.pointer = [](void* s, int& col, int& row) { col = self(s).col, row = self(s).row; };
  b.move_pointer = [](void* s, int col, int row) { self(s).col = col, self(s).row = row; };
  b.set_palette = [](void* s, int, int, int, int) { ++self(s).palette_sets; };
  b.reset_palette = [](void* s) { self(s).palette_reset = true; };
  b.sleep_ms = [](void* s, int ms) { self(s).slept_ms += ms; };
  b.now_ms = [](void* s) { return static_cast<long>(self(s).slept_ms); };  // time passes only by waiting
  return b;
}

void push_key(Headless& h, std::uint16_t code, int modifiers) {
  HeadlessEvent e;
  e.code = code;
  e.modifiers = modifiers;
  h.input.push_back(e);
}

void push_mouse(Headless& h, HeadlessEvent::Kind kind, int col, int row, int button) {
  HeadlessEvent e;
  e.kind = kind;
  e.button = button, e.col = col, e.row = row;
  h.input.push_back(e);
}

void push_pause(Headless& h, int ms) {
  HeadlessEvent e;
  e.kind = HeadlessEvent::pause;
  e.code = static_cast<std::uint16_t>(ms);
  h.input.push_back(e);
}

void push_click(Headless& h, int col, int row, int button) {
  HeadlessEvent e;
  e.kind = HeadlessEvent::press;
  e.button = button, e.col = col, e.row = row;
  h.input.push_back(e);
  e.kind = HeadlessEvent::release;
  h.input.push_back(e);
}
