/*
 * Walks only the prefixed entries at each bucket's head, stopping at the first base entry; the
 * terminator moves along with the bytes behind each gap.
 */
#include "dict/merge.h"

#include <cstring>

#include "dict/entry.h"

void merge_user_into_base(DictTable& t) {
  const auto user = static_cast<std::uint8_t>(EntryKind::user);
  for (std::uint8_t* b : t.slot) {
    if (!b) continue;
    for (int pos = 0; b[pos] && is_prefix_byte(b[pos]); pos = skip_entry(t.profile, b, pos))
      if (b[pos] == user) std::memmove(b + pos, b + pos + 1, std::strlen(reinterpret_cast<char*>(b + pos + 1)) + 1);
  }
  table_changed(t);
  t.base_count += t.user_count;
  t.user_count = 0;
  // Assigned, not or-ed: a pending CHANGED_USER is dropped.
  t.changed = CHANGED_BASE;
}
