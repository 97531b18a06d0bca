#include "dictionary_check.h"

#include <cstring>
#include <memory>
#include <string>

#include "dict/base_file.h"
#include "dict/entry.h"
#include "fuzz_support.h"
#include "word/morphology.h"

namespace {

bool known_code(std::uint16_t c, int i) {
  if (c == NOT_A_WORD) return i == 0;
  int p = prefix_of(c), s = suffix_of(c);
  bool suffix = (s >= 21 && s <= 27) || (s >= 36 && s <= 58);
  if (p == 0) return suffix;
  return is_prefix_code(p) && (s == 0 || suffix);
}

// The base part of a bucket, as the save writes it.
std::string base_part(const Profile& p, const std::uint8_t* b) {
  if (!b) return "";
  int pos = 0;
  while (b[pos] && is_prefix_byte(b[pos])) pos = skip_entry(p, b, pos);
  return reinterpret_cast<const char*>(b + pos);
}

}  // namespace

void check_table(const DictTable& t) {
  for (int h = 0; h < NUM_SLOTS; ++h) {
    const std::uint8_t* b = t.slot[h];
    if (!b) continue;
    FUZZ_CHECK(b[0] != 0);  // an empty bucket is a null slot
    int len = static_cast<int>(std::strlen(reinterpret_cast<const char*>(b)));
    for (int pos = 0; pos < len;) {
      Entry e = parse_entry(t.profile, b, pos);
      int n = e.marker - e.stem;
      FUZZ_CHECK(n >= 2 && n <= 40);
      FUZZ_CHECK(e.marker < len && b[e.marker] >= MARKER && b[e.marker] <= MAX_MARKER);
      FUZZ_CHECK(e.k == b[e.marker] - MARKER);  // every code the marker counts is there
      std::string stem(reinterpret_cast<const char*>(b + e.stem), n);
      FUZZ_CHECK(word_hash(stem.c_str()) == h);
      for (int i = 0; i < e.k; ++i) FUZZ_CHECK(known_code(e.codes[i], i));
      FUZZ_CHECK(e.end > pos && e.end <= len);
      pos = e.end;
    }
  }
}

void check_save_and_reload(DictTable& t) {
  // The writer knows no line limit: a longer line is the reader's to refuse.
  for (const std::uint8_t* b : t.slot)
    if (b && static_cast<int>(base_part(t.profile, b).size()) > t.profile.dict.bucket_line_limit) return;
  std::uint32_t count = t.base_count;
  FUZZ_CHECK(!save_base_dictionary(t, "reloaded.dic"));
  auto back = std::make_unique<DictTable>(t.profile);
  FUZZ_CHECK(!load_base_dictionary(*back, "reloaded.dic"));
  for (int h = 0; h < NUM_SLOTS; ++h)
    if (t.slot[h] || back->slot[h]) FUZZ_CHECK(base_part(t.profile, t.slot[h]) == base_part(t.profile, back->slot[h]));
  if (t.profile.dict.base_word_count) FUZZ_CHECK(back->base_count == (count & 0xFFFFFF));
  check_table(*back);
}
