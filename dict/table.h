#pragma once

#include <bitset>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/profile.h"
#include "dict/arena.h"

// The dictionary table: 4999 hash slots, each owning one exact-size bucket
// string of entries (optional prefix byte, stem, marker 0xE2+k, k codes).
constexpr int NUM_SLOTS = 4999;
constexpr int NO_BUCKET = 4999;

constexpr std::uint8_t MARKER = 0xE2;       // marker of an entry without codes
constexpr std::uint8_t MAX_MARKER = 0xFC;   // 26 codes
constexpr std::uint8_t PAIR_END = 0xFC;     // terminates a final prefix+suffix pair

enum class EntryKind : std::uint8_t { base = 0, user = 0xFD, file = 0xFE, extra = 0xFF };

enum class SearchMode { lookup, remove, insert, exact };

constexpr int MAX_USER_WORDS = 5000;

// Readable bytes after the terminator of every bucket block, so that the
// search may read eight bytes at any stem byte, and the stem filter sixteen
// at any stem's start.
constexpr int BUCKET_PAD = 15;

struct VerdictCache;
struct StemFilter;
// An empty verdict cache on pages of its own, each set on one cache line;
// null when there is no memory for one.
VerdictCache* new_verdict_cache();
struct VerdictCacheFree {
  void operator()(VerdictCache* c) const;
};
struct StemFilterFree {
  void operator()(StemFilter* f) const;
};

// A generation no table has had: every table takes one when it is made and
// whenever its words change.
std::uint64_t fresh_generation();

// Lines of a loaded base file whose entries are checked when their bucket is
// first used rather than at loading: kavlist's listing asks for this, since a
// run on a short file consults a few hundred of the 5,000 buckets and
// checking them all was a quarter of its time. Loading has checked what
// placing a line needs: no zero byte, the length limit, a first stem of 2 to
// 40 bytes, one line to a slot. So a bucket still unchecked is its line as
// the file had it, with no prefixed entry at its head.
struct LateChecks {
  bool wanted = false;                  // asked for before loading
  std::bitset<NUM_SLOTS> pending;       // the slots still unchecked
  std::string path;                     // the file, for the message
  const std::uint8_t* lines = nullptr;  // its first line, to count a fault's line
};

struct DictTable {
  std::uint8_t* slot[NUM_SLOTS] = {};
  // Checking a bucket changes none of its words, so const readers check too.
  mutable LateChecks late;
  std::uint32_t base_count = 0;
  std::uint16_t user_count = 0;
  std::uint16_t file_count = 0;
  std::uint8_t changed = 0;  // CHANGED_USER | CHANGED_BASE
  // A bucket may begin with prefixed entries (user, file and extra words):
  // false until set_bucket makes one, so that a table of base words alone
  // needs no walk through its slots to find them.
  bool may_hold_prefixed = false;
  // Blocks holding the bucket strings of loaded files in place, each string
  // ending where its line feed was. Buckets changed later get blocks of
  // their own; these stay until the table goes.
  std::vector<Arena> arenas;

  // The program's: which prefix bytes exist, its limits and messages.
  const Profile& profile;

  // What is known of the words in their present state, valid for this
  // generation only: the verdicts of the case-tolerant lookup (made at its
  // first use) and the filter of stems (made on request, kept up to date by
  // set_bucket). Every change of bucket bytes goes through set_bucket or
  // free_bucket, or ends with table_changed. Knowing more of the words
  // changes none of them, so a lookup in a const table may fill these.
  std::uint64_t generation = fresh_generation();
  mutable std::unique_ptr<VerdictCache, VerdictCacheFree> verdicts;
  mutable std::unique_ptr<StemFilter, StemFilterFree> stems;
  mutable std::uint32_t verdict_misses = 0;  // lookups the verdicts could not answer

  explicit DictTable(const Profile& p) : profile(p) {}
  DictTable(const DictTable&) = delete;
  DictTable& operator=(const DictTable&) = delete;
  ~DictTable();
};

constexpr std::uint8_t CHANGED_USER = 1;
constexpr std::uint8_t CHANGED_BASE = 2;

int word_hash(const char* word);
// The same for the `len` bytes at `bytes`.
int word_hash(const std::uint8_t* bytes, int len);
// The 16-bit fold of 2 to 40 bytes that word_hash takes modulo NUM_SLOTS.
unsigned word_fold(const std::uint8_t* bytes, int len);

// The bytes of a bucket before its terminator; 0 for an empty slot.
inline int bucket_len(const std::uint8_t* b) {
  return b ? static_cast<int>(std::strlen(reinterpret_cast<const char*>(b))) : 0;
}

// A bucket whose check loading left to its first use is checked now; a
// damaged one is fatal, naming the file and the line, as loading it would
// have been. Every reader of a bucket's entries first calls this for its
// slot, or check_every_bucket before walking them all; the readers of the
// prefixed entries at buckets' heads need not.
void check_late(const DictTable& t, int h);
inline void check_bucket_before_use(const DictTable& t, int h) {
  if (t.late.pending[h]) check_late(t, h);
}
void check_every_bucket(const DictTable& t);

// The bucket of slot h, checked: how every reader outside the table's own
// code reaches one. Null for an empty slot (and for NO_BUCKET).
inline const std::uint8_t* checked_bucket(const DictTable& t, int h) {
  if (h == NO_BUCKET || !t.slot[h]) return nullptr;
  check_bucket_before_use(t, h);
  return t.slot[h];
}

// Replaces slot `h` by a copy of `bytes` (len bytes plus a terminator), or
// empties it when len is 0.
void set_bucket(DictTable& t, int h, const std::uint8_t* bytes, int len);
void free_bucket(DictTable& t, int h);

// After bucket bytes were changed in place: what was known of the words is
// forgotten. A change that brings in a stem goes through set_bucket, which
// also tells the stem filter.
void table_changed(DictTable& t);

// Where the stem's entry begins in the bucket (its prefix byte, if any),
// when the entry holds the code (0: the stem itself as a word); NOT_FOUND
// otherwise.
constexpr int NOT_FOUND = -1;
int find_in_bucket(const Profile& p, const char* stem, std::uint16_t code, const std::uint8_t* bucket,
                   SearchMode mode);

// Is the word known, directly or through its stem (as written: see
// dict/knows.h for the case-tolerant form).
bool lookup_word(const DictTable& t, const char* word);

struct Location {
  int slot = NO_BUCKET;
  char stem[41] = {};
  std::uint16_t code = 0;
  int entry_start = 0;
};

// As lookup, reporting where the word was found; `exact` stops after the
// direct search.
bool locate_word(const DictTable& t, const char* word, SearchMode mode, Location& where);
