#include "base/wordcmp.h"

int wordcmp(const char* a, const char* b) {
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  while (*x && *x == *y) ++x, ++y;
  if (*x == *y) return 0;
  return *x < *y ? -1 : 1;
}
