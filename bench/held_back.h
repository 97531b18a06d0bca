#pragma once

#include <cstddef>

// The pairs the weight search never sees (every fifth line of the pairs
// file, counted from zero): scored apart, they tell a real gain from one
// fitted to the words it was tuned on.
inline bool held_back(std::size_t line) { return line % 5 == 4; }
