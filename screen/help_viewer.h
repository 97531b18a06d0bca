#pragma once

#include <string>
#include <vector>

#include "screen/help_file.h"
#include "screen/video.h"

constexpr int HELP_ROWS = 19;

// The viewer window's geometry and scroll position.
struct HelpWindow {
  int left = 0, right = 0, top = 0, bottom = 0;
  int rows = 0;  // lines shown at once
  int first = 0;
};

HelpWindow help_window(const HelpTopic& page);

// The scroll bar's position mark row for the window's first line.
int help_mark_row(const HelpWindow& w, int line_count);

// Shows the page until Esc or the right button. `on_f1` (optional) is run
// for F1 with the window and may open another window over this one; without
// it the manager shows its hint box.
void show_help_page(Video& v, const HelpTopic& page, void (*on_f1)(Video& v, const HelpWindow& w, void* ctx) = nullptr,
                    void* ctx = nullptr);
