#include "dict/table.h"

#include <cstdlib>
#include <cstring>

#include "dict/entry.h"
#include "screen/alloc.h"
#include "word/morphology.h"

namespace {

bool in_arena(const DictTable& t, const std::uint8_t* p) {
  for (const auto& a : t.arenas)
    if (!a.empty() && p >= a.data() && p < a.data() + a.size()) return true;
  return false;
}

void release(DictTable& t, std::uint8_t* p) {
  if (p && !in_arena(t, p)) std::free(p);
}

}  // namespace

DictTable::~DictTable() {
  for (int h = 0; h < NUM_SLOTS; ++h) free_bucket(*this, h);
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
  release(t, t.slot[h]);
  t.slot[h] = nullptr;
}

void set_bucket(DictTable& t, int h, const std::uint8_t* bytes, int len) {
  std::uint8_t* fresh = nullptr;
  if (len > 0) {
    fresh = static_cast<std::uint8_t*>(cmalloc(len + 1));
    std::memcpy(fresh, bytes, len);
    fresh[len] = 0;
  }
  release(t, t.slot[h]);  // only after the new block is complete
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

// Past the codes that follow the marker at b[m].
int skip_codes(const std::uint8_t* b, int m) {
  int k = b[m++] - MARKER;
  if (k == 0) return m;
  int len = 0;
  for (int i = 0; i < k && b[m]; ++i) {
    len = decode_code(b, m, i, k).len;
    m += len;
  }
  if (len == 2 && b[m] == PAIR_END) ++m;
  return m;
}

}  // namespace

// The hot path of every lookup: compare the stem of each entry in turn and,
// on a mismatch, walk on from there to the next entry without starting over.
bool find_in_bucket(DictTable& t, const char* word, std::uint16_t code, const std::uint8_t* b,
                    SearchMode mode) {
  const auto* w = reinterpret_cast<const std::uint8_t*>(word);
  int pos = 0;
  while (b[pos]) {
    if (is_prefix_byte(b[pos])) {
      if (mode == SearchMode::insert) {
        pos = skip_entry(b, pos);  // prefixed entries never match in this mode
        continue;
      }
      ++pos;
    }
    int stem = pos, n = 0;
    while (w[n] && b[pos] == w[n]) ++pos, ++n;
    if (!w[n] && b[pos] >= MARKER && !is_prefix_byte(b[pos])) {
      t.entry_start = stem > 0 && is_prefix_byte(b[stem - 1]) ? stem - 1 : stem;
      int k = b[pos] - MARKER;
      if (mode == SearchMode::insert) return true;
      if (code == 0) return !(k > 0 && b[pos + 1] == NOT_A_WORD);
      return codes_hold(b, pos + 1, k, code);
    }
    while (b[pos] && b[pos] < MARKER) ++pos;  // rest of the stem
    if (!b[pos]) return false;
    pos = skip_codes(b, pos);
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
