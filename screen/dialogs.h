#pragma once

#include <string>
#include <vector>

#include "screen/video.h"

enum ChoiceLayout : int { CHOICES_IN_A_ROW = 0, CHOICE_PER_ROW = 1, CHOICE_EVERY_SECOND_ROW = 2 };

// A modal box with a title and choices; the chosen index, or -1 when
// cancelled (Esc or the right button). A title wider than 72 columns is
// shown whole, in rows broken at blanks.
int zchoice(Video& v, const char* title, const std::vector<std::string>& labels, int layout, int selected,
            int col_offset = 0, int row_offset = 0);

enum QueryKind : int { QUERY_OK = 1, QUERY_OK_CANCEL = 2, QUERY_YES_NO_CANCEL = 3, QUERY_CONTINUE_ABORT = 4 };

// A zchoice of the buttons a kind names (O.K.; O.K., Cancel; Yes, No,
// Cancel; Continue, Abort) in a row: the index chosen, or -1.
int zquery(Video& v, const char* title, int kind);

// The input box: `text` holds the initial text and receives the edited one,
// or "-1" when cancelled.
void zinput(Video& v, const char* prompt, std::string& text, int max_len, int col_offset = 0, int row_offset = 0);

// True (after printing "Canceled.\n\n" through `print`) when the text is the
// cancel marker, or empty and empty counts.
bool zcanceled(const std::string& text, bool empty_counts, void (*print)(const char*) = nullptr);

// The F1 hint box at (col, row) until a key or click.
void zhint(Video& v, int col, int row, const char* verb);
