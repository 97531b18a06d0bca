#pragma once

#include "base/error.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "screen/video.h"
#include "test_support.h"

// A screen on the headless back end, ready as after start-up.
struct ScreenTest : testing::Test {
  ThrowingExit exit_throws;
  Headless h;
  Video v{vocabox_profile};
  void SetUp() override {
    v.backend = headless_backend(h);
    zvideo_init(v);
  }
  void TearDown() override { set_fatal_handler({}); }
  std::string row_text(int row, int from = 0, int to = 79) const {
    std::string s;
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(cell_char(v.grid, c, row)));
    return s;
  }
  std::uint8_t attr(int col, int row) const { return cell_attr(v.grid, col, row); }
  // What the back end was last shown: a modal box as it stood at its last wait.
  std::string shown_text(int row, int from = 0, int to = 79) const {
    std::string s;
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(cell_char(h.shown, c, row)));
    return s;
  }
  std::uint8_t shown_attr(int col, int row) const { return cell_attr(h.shown, col, row); }
  // Runs f expecting the error box; its message as shown on the bottom row.
  template <class F>
  std::string box_message(F f) {
    push_key(h, key::ESC);  // the key that closes the box
    try {
      f();
    } catch (const FatalExit&) {
      std::string row;
      for (int c = 0; c < 80; ++c) row.push_back(static_cast<char>(cell_char(v.grid, c, 24)));
      row.erase(row.find_last_not_of(' ') + 1);
      const std::string head = "!*** ERROR ***! ";
      return row.rfind(head, 0) == 0 ? row.substr(head.size()) : row;
    }
    return "";
  }
};
