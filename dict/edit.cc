#include "dict/edit.h"

#include <cstring>
#include <vector>

#include "base/error.h"
#include "dict/entry.h"
#include "word/legitimacy.h"
#include "word/morphology.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Removes bytes [from, to) of slot h in place; an emptied bucket is freed.
void cut_bytes(DictTable& t, int h, int from, int to) {
  std::uint8_t* b = t.slot[h];
  int len = bucket_len(b);
  std::memmove(b + from, b + to, len - to + 1);
  table_changed(t);
  if (b[0] == 0) free_bucket(t, h);
}

// Replaces slot h by its bytes with `ins` inserted at `at`.
void splice_in(DictTable& t, int h, int at, const std::uint8_t* ins, int n) {
  const std::uint8_t* b = t.slot[h];
  int len = bucket_len(b);
  Bytes fresh(b, b + at);
  fresh.insert(fresh.end(), ins, ins + n);
  fresh.insert(fresh.end(), b + at, b + len);
  set_bucket(t, h, fresh.data(), static_cast<int>(fresh.size()));
}

void count_prefixed(DictTable& t, EntryKind kind) {
  if (!t.profile.dict.bounded_own_words) {
    if (kind == EntryKind::user) {
      ++t.user_count;
      t.changed |= CHANGED_USER;
    }
    return;
  }
  if (auto f = own_words_full(t, kind)) raise_fault(*f);
  if (kind == EntryKind::user) ++t.user_count;
  if (kind == EntryKind::file) ++t.file_count;
}

}  // namespace

std::optional<Fault> own_words_full(const DictTable& t, EntryKind kind) {
  if (!t.profile.dict.bounded_own_words) return std::nullopt;
  if (kind == EntryKind::user && t.user_count >= MAX_USER_WORDS) return Fault{"temp.dic overflow"};
  if (kind == EntryKind::file && t.file_count >= MAX_USER_WORDS) return Fault{"file.dic overflow"};
  return std::nullopt;
}

void add_entry(DictTable& t, const char* word, EntryKind kind) {
  int h = word_hash(word);
  if (h == NO_BUCKET) return;
  int len = static_cast<int>(std::strlen(word));
  check_bucket_before_use(t, h);  // its bytes go on into the new bucket
  const std::uint8_t* old = t.slot[h];
  int old_len = bucket_len(old);
  Bytes fresh;
  fresh.reserve(len + 2 + old_len);
  if (kind == EntryKind::base) {
    fresh.assign(old, old + old_len);
    fresh.insert(fresh.end(), word, word + len);
    fresh.push_back(MARKER);
  } else {
    count_prefixed(t, kind);
    fresh.push_back(static_cast<std::uint8_t>(kind));
    fresh.insert(fresh.end(), word, word + len);
    fresh.push_back(MARKER);
    fresh.insert(fresh.end(), old, old + old_len);
  }
  set_bucket(t, h, fresh.data(), static_cast<int>(fresh.size()));
}

CodeInsert plan_code_insert(const std::uint8_t* b, int marker, std::uint16_t code) {
  int k = b[marker] - MARKER;
  int end = marker + 1;  // end of the code list
  for (int i = 0; i < k && b[end]; ++i) end += decode_code(b, end, i, k).len;
  CodeInsert ins;
  ins.at = marker + 1;
  if (k > 0 && b[ins.at] == NOT_A_WORD) ++ins.at;
  std::uint8_t p = prefix_of(code), s = suffix_of(code);
  bool last = false;
  if (p) {
    while (ins.at < end && !is_lead_byte(b[ins.at])) ++ins.at;
    last = ins.at >= end;
  }
  if (p) ins.bytes[ins.len++] = p;
  if (s) ins.bytes[ins.len++] = s;
  if (p && s && last) ins.bytes[ins.len++] = PAIR_END;
  return ins;
}

bool add_code(DictTable& t, int h, int marker, std::uint16_t code) {
  if (t.slot[h][marker] >= MAX_MARKER) return false;
  CodeInsert ins = plan_code_insert(t.slot[h], marker, code);
  splice_in(t, h, ins.at, ins.bytes, ins.len);
  ++t.slot[h][marker];
  table_changed(t);
  return true;
}

bool insert_word(DictTable& t, const char* word, EntryKind kind, const LegitimacyReport& report) {
  if (!is_legitimate(word, report)) return false;
  if (kind == EntryKind::user) {
    add_entry(t, word, EntryKind::user);
    return true;
  }
  Location at;
  if (!locate_word(t, word, SearchMode::insert, at)) {
    add_entry(t, word, EntryKind::base);
  } else {
    Entry e = parse_entry(t.profile, t.slot[at.slot], at.entry_start);
    if (at.code == 0) {
      // The stem entry exists with 0xFB: make the stem a word again.
      if (e.k == 0 || e.codes[0] != NOT_A_WORD) return false;  // already a word
      --t.slot[at.slot][e.marker];
      cut_bytes(t, at.slot, e.marker + 1, e.marker + 2);
    } else if (!add_code(t, at.slot, e.marker, at.code)) {
      add_entry(t, word, EntryKind::base);  // the stem's entry is full
    }
  }
  ++t.base_count;
  t.changed |= CHANGED_BASE;
  return true;
}

namespace {

void count_removal(DictTable& t, bool user_word) {
  if (user_word) {
    --t.user_count;
    t.changed |= CHANGED_USER;
  } else {
    --t.base_count;
    t.changed |= CHANGED_BASE;
  }
}

// Removes code number i of entry e (not the only real word of the entry).
void remove_code(DictTable& t, int h, const Entry& e, int i) {
  std::uint8_t* b = t.slot[h];
  int start = e.code_pos[i], end = start + e.code_len[i];
  bool followed_by_end = b[end] == PAIR_END && i == e.k - 1 && e.code_len[i] == 2;
  --b[e.marker];
  if (is_lead_byte(b[start]) && i == e.k - 1 && start - 2 >= e.marker + 1 && is_lead_byte(b[start - 2]) &&
      !is_lead_byte(b[start - 1])) {
    // The pair before the removed code becomes the last one and needs its terminator.
    if (followed_by_end) {
      cut_bytes(t, h, start, end);
    } else {
      b[end - 1] = PAIR_END;
      cut_bytes(t, h, start, end - 1);
    }
    return;
  }
  cut_bytes(t, h, start, followed_by_end ? end + 1 : end);
}

}  // namespace

bool remove_word(DictTable& t, const char* word) {
  Location at;
  if (!locate_word(t, word, SearchMode::remove, at)) return false;
  int h = at.slot;
  Entry e = parse_entry(t.profile, t.slot[h], at.entry_start);
  bool user_word = e.prefix == static_cast<std::uint8_t>(EntryKind::user);
  if (at.code == 0) {
    if (e.k == 0) {
      cut_bytes(t, h, e.start, e.marker + 1);
    } else {
      const std::uint8_t fb = NOT_A_WORD;
      splice_in(t, h, e.marker + 1, &fb, 1);
      ++t.slot[h][e.marker];
      table_changed(t);
    }
  } else {
    int i = 0;
    while (i < e.k && e.codes[i] != at.code) ++i;
    if (e.k == 2 && e.codes[0] == NOT_A_WORD) {
      cut_bytes(t, h, e.start, e.end);
    } else {
      remove_code(t, h, e, i);
    }
  }
  count_removal(t, user_word);
  return true;
}

bool delete_word(DictTable& t, const char* word) {
  Location at;
  if (!locate_word(t, word, SearchMode::lookup, at)) return false;
  int h = word_hash(word);
  if (h != NO_BUCKET) check_bucket_before_use(t, h);  // found through a stem, this slot may be unopened
  std::uint8_t* b = h == NO_BUCKET ? nullptr : t.slot[h];
  int len = static_cast<int>(std::strlen(word));
  int start = at.slot == h ? at.entry_start : -1;
  // The word must have been found as the prefixed entry of its own slot.
  if (!b || start < 0 || start + 1 + len >= bucket_len(b) + 1 || !is_prefix_byte(b[start]) ||
      std::memcmp(b + start + 1, word, len) != 0 || b[start + 1 + len] != MARKER)
    zerror("delete_word(), dictionary corrupt?");
  if (b[start] == static_cast<std::uint8_t>(EntryKind::user)) --t.user_count;
  if (b[start] == static_cast<std::uint8_t>(EntryKind::file)) --t.file_count;
  cut_bytes(t, h, start, start + len + 2);
  return true;
}
