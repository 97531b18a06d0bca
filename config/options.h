#pragma once

#include <string>

#include "base/encoding.h"
#include "scan/format.h"

// Pieces of the programs' command lines.

// The value of -len: optional blanks, an optional minus, digits, optional
// blanks, giving 2 to 9.
bool parse_min_len(const char* text, int& out);

// A switch after its '-' (or '/'): the name in any case, then nothing or '+'
// for on, '-' for off. False for anything else.
bool parse_switch(const char* rest, const char* name, bool& on);

// The values of -len, -enc and -mode: "" when taken, else what is wrong,
// naming the option and the value ("-len 1: the minimum length is 2 to 9").
std::string take_min_len(const char* value, int& out);
std::string take_encoding(const char* value, Encoding& out);
std::string take_format(const char* value, Format& out);

// The option (as written, "-len" or "-LEN") given without its value:
// "-len needs a number, 2 to 9"; -bd, -ud and -fd need a file name.
std::string missing_value(const char* option);

// A command line that cannot be taken: "PROGRAM: WHAT" and a line pointing
// at the help on standard error, then status 2.
[[noreturn]] void wrong_command_line(const char* program, const std::string& what);
