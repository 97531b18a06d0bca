#pragma once

#include "screen/video.h"

// One formatted line at the cursor, cut to 79 characters, in the current
// colour; the cursor moves past it.
void zrprintf(Video& v, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The message line: the text in the prompt colour, cut at the line's last
// column, the rest of the line cleared; the cursor is left after the text.
void zmessage(Video& v, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes a text as it is (no formatting) the way zrprintf does.
void zrputs(Video& v, const char* text);
