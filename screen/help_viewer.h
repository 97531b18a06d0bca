#pragma once

#include <string>
#include <vector>

#include "screen/video.h"

constexpr char EMPH1_MARK = 18, EMPH2_MARK = 19;
constexpr int HELP_ROWS = 19;

// What the viewer shows of a topic: its lines (emphasis markers kept) and
// its width in visible characters.
struct HelpPage {
  std::vector<std::string> lines;
  int width = 0;
};

// The viewer window's geometry and scroll position.
struct HelpWindow {
  int left = 0, right = 0, top = 0, bottom = 0;
  int rows = 0;  // lines shown at once
  int first = 0;
};

HelpWindow help_window(const HelpPage& page);

// The scroll bar's position mark row for the window's first line.
int help_mark_row(const HelpWindow& w, int line_count);

// Shows the page until Esc or the right button. `on_f1` (optional) is run
// for F1 with the window; it may open another window over this one.
void show_help_page(Video& v, const HelpPage& page, void (*on_f1)(Video& v, const HelpWindow& w, void* ctx) = nullptr,
                    void* ctx = nullptr);
