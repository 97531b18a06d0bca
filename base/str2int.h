#pragma once

#include <string_view>

// What str2int gives for a text that is not a number.
constexpr int BAD_NUMBER = 0x8000;

// Decimal number after optional leading white space, up to the next white
// space: an optional '-', then digits. Only values of -29999 to 29999 are
// accepted (the programs keep numbers in 16 bits); anything else, and a text
// without digits, gives BAD_NUMBER.
int str2int(std::string_view text);

// The checker's form: at most max_chars characters are taken after the
// leading white space (a negative max_chars means no limit).
int str2int(std::string_view text, int max_chars);
