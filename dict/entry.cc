#include "dict/entry.h"

#include "base/profile.h"
#include "dict/table.h"
#include "word/morphology.h"

namespace {

bool starts_entry_with_prefix(const Profile& p, std::uint8_t b) {
  // The manager only ever creates user words.
  return p.dict.every_prefix_byte ? is_prefix_byte(b) : b == static_cast<std::uint8_t>(EntryKind::user);
}

}  // namespace

Entry parse_entry(const Profile& p, const std::uint8_t* b, int pos) {
  Entry e;
  e.start = pos;
  if (starts_entry_with_prefix(p, b[pos])) e.prefix = b[pos++];
  e.stem = pos;
  while (b[pos] && b[pos] < MARKER) ++pos;
  e.marker = pos;
  if (!b[pos]) {
    e.end = e.codes_end = pos;
    return e;
  }
  e.k = b[pos] - MARKER;
  ++pos;
  int found = 0;
  bool last_pair = false;
  for (int i = 0; i < e.k && b[pos]; ++i) {
    Code c = decode_code(b, pos, i, e.k);
    e.codes[found] = c.value;
    e.code_pos[found] = pos;
    e.code_len[found] = c.len;
    ++found;
    last_pair = c.len == 2;
    pos += c.len;
  }
  e.k = found;
  e.codes_end = pos;
  if (last_pair && b[pos] == PAIR_END) ++pos;
  e.end = pos;
  return e;
}

int skip_entry(const Profile& p, const std::uint8_t* b, int pos) {
  if (starts_entry_with_prefix(p, b[pos])) ++pos;
  while (b[pos] && b[pos] < MARKER) ++pos;
  if (!b[pos]) return pos;
  int k = b[pos++] - MARKER;
  bool last_pair = false;
  for (int i = 0; i < k && b[pos]; ++i) {
    int len = decode_code(b, pos, i, k).len;
    last_pair = len == 2;
    pos += len;
  }
  if (last_pair && b[pos] == PAIR_END) ++pos;
  return pos;
}

int entry_word_count(const Entry& e) {
  if (e.k == 0) return 1;
  return e.codes[0] == NOT_A_WORD ? e.k - 1 : e.k + 1;
}
