#include "dict/knows.h"

#include <cstring>

#include "dict/case_lookup.h"

namespace {

constexpr std::size_t MAX_KNOWN = 40;  // no stem, and so no word, is longer

// The word as the lookups read it, terminated.
struct Store {
  char bytes[MAX_KNOWN + 1] = {};
};

// False for a word no dictionary can hold.
bool fill(Store& s, std::string_view word) {
  if (word.size() > MAX_KNOWN || word.find('\0') != std::string_view::npos) return false;
  std::memcpy(s.bytes, word.data(), word.size());
  return true;
}

}  // namespace

bool knows(const DictTable& t, std::string_view word) {
  Store s;
  return fill(s, word) && lookup_word(t, s.bytes);
}

bool knows_any_case(const DictTable& t, std::string_view word, std::optional<CasePattern> pattern) {
  Store s;
  if (!fill(s, word)) return false;
  if (pattern) return lookup_any_case(t, s.bytes, *pattern);
  return check_word_of_length(t, s.bytes, static_cast<int>(word.size()));
}
