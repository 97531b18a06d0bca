#include "word/case.h"

#include "base/char_class.h"

int case_pattern(const char* word, int max) {
  const auto* w = reinterpret_cast<const unsigned char*>(word);
  if (max <= 0 || !w[0]) return CASE_LOWER;
  bool first = is_ascii_upper(w[0]), later_cap = false, later_other = false;
  for (int i = 1; i < max && w[i]; ++i) {
    if (is_ascii_upper(w[i]))
      later_cap = true;
    else
      later_other = true;
  }
  if (first && !later_cap) return CASE_CAPITALIZED;
  if (first) return later_other ? CASE_MIXED : CASE_ALL_CAPS;
  return later_cap ? CASE_MIXED : CASE_LOWER;
}
