#include "dict/case_lookup.h"

#include <cstring>

#include "base/char_class.h"
#include "dict/knows.h"
#include "dict/stem_filter.h"
#include "dict/table.h"
#include "dict/verdict_cache.h"

namespace {
constexpr int MAX_VARIANT = 40;

// Once so many words have been looked up in their buckets, the text is
// long and varied enough that the stem filter, which spares most of those
// searches, pays for its making (some 47,000 stems hashed).
constexpr std::uint32_t STEM_FILTER_AFTER = 4096;
}

bool lookup_any_case(const DictTable& t, const char* word, CasePattern pattern) {
  if (pattern == CASE_LOWER || pattern == CASE_MIXED) return lookup_word(t, word);
  // The variants are built in a copy, so the caller's word is never touched;
  // a word longer than 40 bytes is never found in any case.
  char v[MAX_VARIANT + 1];
  int len = 0;
  while (word[len] && len <= MAX_VARIANT) v[len] = word[len], ++len;
  if (len > MAX_VARIANT) return false;
  v[len] = 0;
  auto* b = reinterpret_cast<unsigned char*>(v);
  switch (pattern) {  // lower and mixed case were looked up as they stand
    case CASE_CAPITALIZED:
      b[0] = ascii_lower(b[0]);
      if (lookup_word(t, v)) return true;
      b[0] = ascii_upper(b[0]);
      return lookup_word(t, v);
    case CASE_ALL_CAPS:
      if (lookup_word(t, v)) return true;
      for (int i = 0; i < len; ++i) b[i] = ascii_lower(b[i]);
      if (lookup_word(t, v)) return true;
      b[0] = ascii_upper(b[0]);
      return lookup_word(t, v);
    default:
      return false;
  }
}

bool check_word_case(const DictTable& t, const char* word, int max) {
  const std::size_t len = std::strlen(word);
  // A pattern read from fewer bytes than the word has is not the word's own.
  if (static_cast<std::size_t>(max) < len) return lookup_any_case(t, word, case_pattern(word, max));
  return check_word_of_length(t, word, static_cast<int>(len));
}

namespace {

// The word looked up in its buckets in every case its own allows.
bool look_up(const DictTable& t, const char* word, int len) { return lookup_any_case(t, word, case_pattern(word, len)); }

// The word looked up in its buckets, its verdict kept under key `k`; out of
// line, so that the path of a kept verdict saves no registers.
[[gnu::noinline]] bool look_up_and_keep(const DictTable& t, const char* word, int len, const VerdictKey& k) {
  if (!t.verdicts) {
    // Zero bytes are an empty cache; the pages stay untouched until a
    // verdict lands on them.
    t.verdicts.reset(new_verdict_cache());
    if (!t.verdicts) return look_up(t, word, len);
  }
  if (++t.verdict_misses == STEM_FILTER_AFTER) want_stem_filter(t);
  const bool known = look_up(t, word, len);
  store_verdict(*t.verdicts, k, t.generation, known);
  return known;
}

// The verdict for the word of key `k`, when it has one: kept, or looked up
// and kept. Most words end in the first compare, so the search stays out of
// this path.
inline bool cached_lookup(const DictTable& t, const char* word, int len, bool keyed, const VerdictKey& k) {
  if (!keyed) return look_up(t, word, len);  // too long to be kept
  if (t.verdicts)
    if (int v = cached_verdict(*t.verdicts, k, t.generation); v >= 0) return v;
  return look_up_and_keep(t, word, len, k);
}

}  // namespace

bool check_word_of_length(const DictTable& t, const char* word, int len) {
  VerdictKey k;
  return cached_lookup(t, word, len, verdict_key(word, static_cast<std::size_t>(len), k), k);
}

bool knows_stored_any_case(const DictTable& t, const char* word, int len) {
  VerdictKey k;
  return cached_lookup(t, word, len, verdict_key_in_store(word, static_cast<std::size_t>(len), k), k);
}
