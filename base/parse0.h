#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits a line at white space into at most 20 pieces; a 21st is fatal.
// A blank line gives none.
std::vector<std::string> parse0(std::string_view line);
