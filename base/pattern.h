#pragma once

#include <string_view>

// Wildcard patterns over a whole text: '*' any run, '?' one character,
// "[set]" one of a set with ranges "a-z", and '\' before * ? [ ] \ for the
// character itself. Inside a set '\' escapes [ ] - and \ only.

// Whether the pattern is well formed.
bool pattern_ok(std::string_view pattern);

// Whether the whole text matches. With fold, ASCII letters match either case.
// A pattern that is not well formed matches nothing.
bool pattern_match(std::string_view text, std::string_view pattern, bool fold);
