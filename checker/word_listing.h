#pragma once

#include "checker/startup.h"

// kavlist's listing: every unknown word of the input in hand, one a line,
// every occurrence in order, in the input's own bytes. With `notices`, what
// the LaTeX rules notice goes to standard error as "FILE:LINE: what"; a
// client that reads the words (flyspell's -l) hears none.
void list_unknown_words(const Session& s, DictTable& dict, bool notices = true);
