#include "dict/table.h"

#include <cstdlib>
#include <cstring>

#include "dict/entry.h"
#include "screen/alloc.h"
#include "word/morphology.h"

DictTable::~DictTable() {
  for (auto*& s : slot) {
    std::free(s);
    s = nullptr;
  }
}

int word_hash(const char* word) {
  std::uint16_t acc = 0;
  int n = 0;
  for (const auto* p = reinterpret_cast<const std::uint8_t*>(word); *p; ++p, ++n) {
    if (n >= 40) return NO_BUCKET;
    switch (n % 3) {
      case 0: acc ^= *p; break;
      case 1: acc ^= static_cast<std::uint16_t>(*p << 7); break;
      default: acc ^= static_cast<std::uint16_t>((*p & 0x7F) << 9); break;
    }
  }
  if (n < 2) return NO_BUCKET;
  return acc % NUM_SLOTS;
}

void free_bucket(DictTable& t, int h) {
  std::free(t.slot[h]);
  t.slot[h] = nullptr;
}

void set_bucket(DictTable& t, int h, const std::uint8_t* bytes, int len) {
  std::uint8_t* fresh = nullptr;
  if (len > 0) {
    fresh = static_cast<std::uint8_t*>(cmalloc(len + 1));
    std::memcpy(fresh, bytes, len);
    fresh[len] = 0;
  }
  std::free(t.slot[h]);  // only after the new block is complete
  t.slot[h] = fresh;
}

namespace {

bool codes_hold(const std::uint8_t* b, int p, int k, std::uint16_t code) {
  for (int i = 0; i < k && b[p]; ++i) {
    Code c = decode_code(b, p, i, k);
    if (c.value == code) return true;
    p += c.len;
  }
  return false;
}

}  // namespace

bool find_in_bucket(DictTable& t, const char* word, std::uint16_t code, const std::uint8_t* b,
                    SearchMode mode) {
  const auto* w = reinterpret_cast<const std::uint8_t*>(word);
  int entry = 0;
  while (b[entry]) {
    int pos = entry, n = 0;
    bool match = true;
    while (w[n]) {
      std::uint8_t c = b[pos + n];
      if (c == w[n]) {
        ++n;
      } else if (n == 0 && pos == entry && is_prefix_byte(c) && mode != SearchMode::insert) {
        ++pos;  // compare the stem behind the prefix byte
      } else {
        match = false;
        break;
      }
    }
    if (match && b[pos + n] >= MARKER && !is_prefix_byte(b[pos + n])) {
      t.entry_start = pos > 0 && is_prefix_byte(b[pos - 1]) ? pos - 1 : pos;
      int m = pos + n;
      int k = b[m] - MARKER;
      if (mode == SearchMode::insert) return true;
      if (code == 0) return !(k > 0 && b[m + 1] == NOT_A_WORD);
      return codes_hold(b, m + 1, k, code);
    }
    entry = skip_entry(b, entry);
  }
  return false;
}

bool lookup_word(DictTable& t, const char* word) {
  t.mode = SearchMode::lookup;
  int h = word_hash(word);
  if (h != NO_BUCKET && t.slot[h] && find_in_bucket(t, word, 0, t.slot[h], SearchMode::lookup))
    return true;
  if (std::strlen(word) > 40) return false;
  Candidates c;
  int n = disect(word, c);
  for (int i = 0; i < n; ++i) {
    h = word_hash(c.stems[i]);
    if (h != NO_BUCKET && t.slot[h] && find_in_bucket(t, c.stems[i], c.codes[i], t.slot[h], SearchMode::lookup))
      return true;
  }
  return false;
}

bool locate_word(DictTable& t, const char* word, SearchMode mode, Location& where) {
  t.mode = mode;
  int h = word_hash(word);
  if (h != NO_BUCKET && t.slot[h] && find_in_bucket(t, word, 0, t.slot[h], mode)) {
    where.slot = h;
    std::strcpy(where.stem, word);
    where.code = 0;
    where.entry_start = t.entry_start;
    return true;
  }
  if (mode == SearchMode::exact || std::strlen(word) > 40) return false;
  Candidates c;
  int n = disect(word, c);
  for (int i = 0; i < n; ++i) {
    h = word_hash(c.stems[i]);
    if (h != NO_BUCKET && t.slot[h] && find_in_bucket(t, c.stems[i], c.codes[i], t.slot[h], mode)) {
      where.slot = h;
      std::strcpy(where.stem, c.stems[i]);
      where.code = c.codes[i];
      where.entry_start = t.entry_start;
      return true;
    }
  }
  return false;
}
