#pragma once

// Pieces of the programs' command lines.

// The value of -len: optional blanks, an optional minus, digits, optional
// blanks, giving 2 to 9.
bool parse_min_len(const char* text, int& out);

// A switch after its '-' (or '/'): the name in any case, then nothing or '+'
// for on, '-' for off. False for anything else.
bool parse_switch(const char* rest, const char* name, bool& on);
