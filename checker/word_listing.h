#pragma once

#include "checker/startup.h"

// kavlist's listing: every unknown word of the input in hand, one a line,
// every occurrence in order, in the input's own bytes. With `notices`, what
// the format's rules notice goes to standard error as "FILE:LINE: what"; a
// client that reads the words (flyspell's -l) hears none. Returns why the
// input is refused, as the console text to print, or "": a file that
// cannot be opened or holds a NUL byte lists nothing (a pipe's NUL is met
// as it is read: what was listed stands, and it is refused all the same).
std::string list_unknown_words(const Session& s, DictTable& dict, bool notices = true);
