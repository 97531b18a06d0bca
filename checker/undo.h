#pragma once

#include "checker/driver.h"

// Takes decisions back, newest first, through the undo box. On success the
// line and the position say where checking resumes (an empty line with the
// ring's current line -1: from the oldest kept line).
// `keep`: the newest entry has a decision that may itself be undone (at the
// end of the file); otherwise it is the word on offer, without one.
bool undo_dialogue(CheckRun& run, std::string& text, int& pos, bool keep);
