#pragma once

// Unsigned byte order: the order of every sorted word list the programs write.
int wordcmp(const char* a, const char* b);

struct WordLess {
  bool operator()(const char* a, const char* b) const { return wordcmp(a, b) < 0; }
};
