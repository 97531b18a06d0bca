#pragma once

#include <string>
#include <vector>

#include "screen/video.h"

// The text window: rows 1 to 11 inside the frame 0..79 x 0..12, the offered
// word's line on row 6.
constexpr int TEXT_FIRST_ROW = 1, TEXT_WORD_ROW = 6, TEXT_LAST_ROW = 11;
constexpr int CONTEXT_LINES = 5;

// Columns a line's first `chars` characters take: a tab is tab_width blanks.
int display_width(const std::string& line, int chars, int tab_width);

// One row of the window: the line from column 1, tabs expanded, 175 at
// column 79 when it goes on, in the work colours.
void draw_text_row(Video& v, const std::string& line, int row, int tab_width);
void blank_text_row(Video& v, int row);

// The offered word's line with the `marked` characters from `pos` in the
// word_mark colours; shifted left (174 at column 0) when the word ends
// beyond column 78.
void draw_current_row(Video& v, const std::string& line, int row, int pos, int marked, int tab_width);

// The word's line on row 6 with up to five lines before and after it;
// rows with no line are blank.
void show_context(Video& v, const std::vector<std::string>& before, const std::string& line, int pos, int marked,
                  const std::vector<std::string>& after, int tab_width);
