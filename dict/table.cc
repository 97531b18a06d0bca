#include "dict/table.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

#include "base/alloc.h"
#include "dict/entry.h"
#include "dict/stem_filter.h"
#include "dict/verdict_cache.h"
#include "word/morphology.h"

namespace {

bool in_arena(const DictTable& t, const std::uint8_t* p) {
  for (const Arena& a : t.arenas)
    if (a.holds(p)) return true;
  return false;
}

void release(DictTable& t, std::uint8_t* p) {
  if (p && !in_arena(t, p)) std::free(p);
}

}  // namespace

std::uint64_t fresh_generation() {
  static std::atomic<std::uint64_t> last{0};  // tables may be made on several threads
  return ++last;
}

// Mapped, not allocated: a mapping is zeroed page by page as the sets are
// first touched, and starts on a page, where calloc's large blocks start 16
// bytes in and would split every set across two cache lines.
VerdictCache* new_verdict_cache() {
  void* p = ::mmap(nullptr, sizeof(VerdictCache), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  auto* c = static_cast<VerdictCache*>(p);
  c->written = 0;  // its page taken by a write: a first read would map the zero page, to be copied at once
  return c;
}

void VerdictCacheFree::operator()(VerdictCache* c) const { ::munmap(c, sizeof(VerdictCache)); }

void table_changed(DictTable& t) { t.generation = fresh_generation(); }

DictTable::~DictTable() {
  for (std::uint8_t* b : slot) release(*this, b);
}

int word_hash(const char* word) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(word);
  unsigned acc = 0;
  int n = 0;
  // Three bytes a round: as is, shifted by 7, low seven bits shifted by 9.
  for (;;) {
    if (!p[n]) break;
    acc ^= p[n++];
    if (!p[n]) break;
    acc ^= p[n++] << 7;
    if (!p[n]) break;
    acc ^= (p[n++] & 0x7Fu) << 9;
    if (n > 40) return NO_BUCKET;
  }
  if (n < 2 || n > 40) return NO_BUCKET;
  return static_cast<int>((acc & 0xFFFF) % NUM_SLOTS);
}

unsigned word_fold(const std::uint8_t* bytes, int len) {
  unsigned acc = 0;
  int n = 0;
  for (; n + 3 <= len; n += 3) acc ^= bytes[n] ^ bytes[n + 1] << 7 ^ (bytes[n + 2] & 0x7Fu) << 9;
  if (n < len) acc ^= bytes[n];
  if (n + 1 < len) acc ^= bytes[n + 1] << 7;
  return acc & 0xFFFF;
}

int word_hash(const std::uint8_t* bytes, int len) {
  if (len < 2 || len > 40) return NO_BUCKET;
  return static_cast<int>(word_fold(bytes, len) % NUM_SLOTS);
}

void free_bucket(DictTable& t, int h) {
  t.late.pending[h] = false;
  release(t, t.slot[h]);
  t.slot[h] = nullptr;
  table_changed(t);
}

void set_bucket(DictTable& t, int h, const std::uint8_t* bytes, int len) {
  std::uint8_t* fresh = nullptr;
  if (len > 0) {
    fresh = static_cast<std::uint8_t*>(cmalloc(t.profile, len + 1 + BUCKET_PAD));
    std::memcpy(fresh, bytes, len);
    std::memset(fresh + len, 0, 1 + BUCKET_PAD);
  }
  release(t, t.slot[h]);  // only after the new block is complete
  t.slot[h] = fresh;
  t.late.pending[h] = false;  // the slot's bytes are the program's now, not the file's line
  if (fresh && is_prefix_byte(fresh[0])) t.may_hold_prefixed = true;
  table_changed(t);
  filter_bucket_stems(t, h);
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

// The hot path of every lookup: compare the stem of each entry in turn and,
// on a mismatch, walk on from there to the next entry without starting over.
int find_in_bucket(const Profile& p, const char* word, std::uint16_t code, const std::uint8_t* b, SearchMode mode) {
  const auto* w = reinterpret_cast<const std::uint8_t*>(word);
  int pos = 0;
  while (b[pos]) {
    if (is_prefix_byte(b[pos])) {
      if (mode == SearchMode::insert) {
        pos = skip_entry(p, b, pos);  // prefixed entries never match in this mode
        continue;
      }
      ++pos;
    }
    int stem = pos, n = 0;
    while (w[n] && b[pos] == w[n]) ++pos, ++n;
    if (!w[n] && b[pos] >= MARKER && !is_prefix_byte(b[pos])) {
      const int entry = stem > 0 && is_prefix_byte(b[stem - 1]) ? stem - 1 : stem;
      int k = b[pos] - MARKER;
      if (mode == SearchMode::insert) return entry;
      if (code == 0) return k > 0 && b[pos + 1] == NOT_A_WORD ? NOT_FOUND : entry;
      return codes_hold(b, pos + 1, k, code) ? entry : NOT_FOUND;
    }
    pos += stem_rest(b + pos);
    if (!b[pos]) return NOT_FOUND;
    pos = skip_codes(b, pos);
  }
  return NOT_FOUND;
}

namespace {

// A bucket to search for the stem: none when the slot is empty or the
// table's stem filter has never seen it.
inline const std::uint8_t* bucket_for(const DictTable& t, int h, const char* stem) {
  if (h == NO_BUCKET || !t.slot[h]) return nullptr;
  if (t.stems && !stem_may_be_in(*t.stems, stem)) return nullptr;
  return checked_bucket(t, h);
}

}  // namespace

bool lookup_word(const DictTable& t, const char* word) {
  int h = word_hash(word);
  if (h == NO_BUCKET) return false;  // under 2 or over 40 bytes: no stem is shorter than 2
  const Profile& p = t.profile;
  if (const std::uint8_t* b = bucket_for(t, h, word); b && find_in_bucket(p, word, 0, b, SearchMode::lookup) >= 0)
    return true;
  Candidates c;
  int n = disect(word, c);
  for (int i = 0; i < n; ++i) {
    const std::uint8_t* b = bucket_for(t, word_hash(c.stems[i]), c.stems[i]);
    if (b && find_in_bucket(p, c.stems[i], c.codes[i], b, SearchMode::lookup) >= 0) return true;
  }
  return false;
}

namespace {

bool found_at(const DictTable& t, int h, const char* stem, std::uint16_t code, SearchMode mode, Location& where) {
  const std::uint8_t* b = checked_bucket(t, h);
  const int entry = b ? find_in_bucket(t.profile, stem, code, b, mode) : NOT_FOUND;
  if (entry < 0) return false;
  where.slot = h;
  std::strcpy(where.stem, stem);
  where.code = code;
  where.entry_start = entry;
  return true;
}

}  // namespace

bool locate_word(const DictTable& t, const char* word, SearchMode mode, Location& where) {
  if (found_at(t, word_hash(word), word, 0, mode, where)) return true;
  if (mode == SearchMode::exact || std::strlen(word) > 40) return false;
  Candidates c;
  int n = disect(word, c);
  for (int i = 0; i < n; ++i)
    if (found_at(t, word_hash(c.stems[i]), c.stems[i], c.codes[i], mode, where)) return true;
  return false;
}
