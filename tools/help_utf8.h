#pragma once

#include <string>

// Help sources are UTF-8; the help file holds code page 437 bytes.

// Decodes the character starting at s[i] and moves i past it; false when the
// bytes there are not well-formed UTF-8.
bool next_utf8(const std::string& s, std::size_t& i, char32_t& ch);
