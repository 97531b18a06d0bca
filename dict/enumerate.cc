#include "dict/enumerate.h"

#include <cstring>

#include "base/error.h"
#include "dict/entry.h"
#include "word/morphology.h"

namespace {

std::string stem_of(const std::uint8_t* b, const Entry& e) {
  return std::string(reinterpret_cast<const char*>(b + e.stem), e.marker - e.stem);
}

// Position of the first base entry (the end of the leading prefixed entries).
int first_base_entry(const Profile& p, const std::uint8_t* b) {
  int pos = 0;
  while (b[pos] && is_prefix_byte(b[pos])) pos = skip_entry(p, b, pos);
  return pos;
}

}  // namespace

void bucket_words(const Profile& p, const std::uint8_t* b, Which which, std::vector<std::string>& out) {
  for (int pos = 0; b[pos];) {
    Entry e = parse_entry(p, b, pos);
    pos = e.end;
    std::string stem = stem_of(b, e);
    if (e.prefix) {
      if (which != WHICH_BASE) out.push_back(stem);
      continue;
    }
    if (which == WHICH_USER) return;
    if (e.k == 0 || e.codes[0] != NOT_A_WORD) out.push_back(stem);
    char word[64];
    for (int i = 0; i < e.k; ++i) {
      if (e.codes[i] == NOT_A_WORD) continue;
      compose_word(stem.c_str(), e.codes[i], word);
      out.emplace_back(word);
    }
  }
}

void collect_prefixed_words(const DictTable& t, EntryKind kind, std::vector<std::string>& out) {
  if (!t.may_hold_prefixed) return;
  for (const std::uint8_t* b : t.slot) {
    if (!b) continue;
    for (int pos = 0; b[pos] && is_prefix_byte(b[pos]);) {
      Entry e = parse_entry(t.profile, b, pos);
      pos = e.end;
      if (e.prefix == static_cast<std::uint8_t>(kind)) out.push_back(stem_of(b, e));
    }
  }
}

void clear_words(DictTable& t, Which which) {
  check_every_bucket(t);  // a base part kept is copied on
  for (int h = 0; h < NUM_SLOTS; ++h) {
    std::uint8_t* b = t.slot[h];
    if (!b) continue;
    if (which == WHICH_BOTH) {
      free_bucket(t, h);
      continue;
    }
    int split = first_base_entry(t.profile, b);
    int len = static_cast<int>(std::strlen(reinterpret_cast<char*>(b)));
    if (which == WHICH_USER)
      set_bucket(t, h, b + split, len - split);
    else
      set_bucket(t, h, b, split);
  }
  if (which == WHICH_BOTH) t.arenas.clear();  // no slot points into them now
  if (which != WHICH_BASE) {
    if (t.user_count > 0) t.changed &= ~CHANGED_USER;
    t.user_count = 0;
  }
  if (which != WHICH_USER) {
    if (t.base_count != 0) t.changed &= ~CHANGED_BASE;
    t.base_count = 0;
  }
}

void remove_entries(DictTable& t, EntryKind kind) {
  const auto prefix = static_cast<std::uint8_t>(kind);
  for (int h = 0; t.may_hold_prefixed && h < NUM_SLOTS; ++h) {
    const std::uint8_t* b = t.slot[h];
    if (!b || !is_prefix_byte(b[0])) continue;
    std::vector<std::uint8_t> kept;
    bool removed = false;
    int pos = 0;
    for (; b[pos] && is_prefix_byte(b[pos]); pos = skip_entry(t.profile, b, pos)) {
      if (b[pos] == prefix) removed = true;
      else kept.insert(kept.end(), b + pos, b + skip_entry(t.profile, b, pos));
    }
    if (!removed) continue;
    kept.insert(kept.end(), b + pos, b + bucket_len(b));
    set_bucket(t, h, kept.data(), static_cast<int>(kept.size()));
  }
  if (kind == EntryKind::user) t.user_count = 0;
  if (kind == EntryKind::file) t.file_count = 0;
}

std::uint32_t count_words(const DictTable& t, Which which) {
  std::uint32_t user = 0, base = 0;
  check_every_bucket(t);
  for (const std::uint8_t* b : t.slot) {
    if (!b) continue;
    for (int pos = 0; b[pos];) {
      Entry e = parse_entry(t.profile, b, pos);
      pos = e.end;
      if (e.prefix == static_cast<std::uint8_t>(EntryKind::user))
        ++user;
      else if (!e.prefix)
        base += entry_word_count(e);
    }
  }
  if (which == WHICH_USER) return user;
  if (base != t.base_count) zerror("base dictionary corrupt");
  return which == WHICH_BOTH ? base + user : base;
}
