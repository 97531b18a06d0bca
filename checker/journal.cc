#include "checker/journal.h"

#include <cstdio>

int journal_step(int i, int d) {
  i += d;
  if (i >= JOURNAL_SIZE) i -= JOURNAL_SIZE;
  if (i < 0) i += JOURNAL_SIZE;
  return i;
}

bool journal_empty(const Journal& j) { return j.newest < 0; }

void drop_oldest_entry(Journal& j) {
  if (journal_empty(j)) return;
  j.entries[j.oldest] = JournalEntry{};
  if (j.oldest == j.newest) j.oldest = j.newest = -1;
  else j.oldest = journal_step(j.oldest, 1);
}

void drop_newest_entry(Journal& j) {
  if (journal_empty(j)) return;
  j.entries[j.newest] = JournalEntry{};
  if (j.oldest == j.newest) j.oldest = j.newest = -1;
  else j.newest = journal_step(j.newest, -1);
}

int last_manual_decision(const Journal& j, int k, bool include) {
  if (journal_empty(j) || k < 0) return -1;
  for (bool first = true;; first = false) {
    if (!(first && include)) {
      if (k == j.oldest) return -1;
      k = journal_step(k, -1);
    }
    const auto& d = j.entries[k].decision;
    if (!d) continue;
    if (!decision_rule(decision_code(*d)).automatic) return k;
  }
}

int record_spot(Journal& j, int line, int position, const char* word) {
  if (journal_empty(j)) {
    j.oldest = j.newest = 0;
  } else {
    j.newest = journal_step(j.newest, 1);
    if (j.newest == j.oldest) {
      j.entries[j.oldest] = JournalEntry{};
      j.oldest = journal_step(j.oldest, 1);
    }
  }
  JournalEntry& e = j.entries[j.newest];
  e.spot.line = line;
  e.spot.position = position;
  e.spot.word = word;
  e.decision.reset();
  return j.newest;
}

void drop_entries_on_line(Journal& j, int line) {
  while (!journal_empty(j) && j.entries[j.oldest].spot.line == line) drop_oldest_entry(j);
}

void clear_journal(Journal& j) {
  while (!journal_empty(j)) drop_oldest_entry(j);
}

std::string format_decision(DecisionCode code, const std::string& first, const std::string& second) {
  char head[8];
  std::snprintf(head, sizeof head, "%02d%02d", code % 100, static_cast<int>(first.size() % 100));
  std::string d = head;
  d += first;
  std::snprintf(head, sizeof head, "%02d", static_cast<int>(second.size() % 100));
  d += head;
  d += second;
  return d;
}

namespace {

int two_digits(const std::string& s, std::size_t at) {
  if (at + 2 > s.size()) return 0;
  return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

}  // namespace

DecisionCode decision_code(const std::string& decision) { return static_cast<DecisionCode>(two_digits(decision, 0)); }

std::string decision_first(const std::string& decision) {
  return decision.substr(4, two_digits(decision, 2));
}

std::string decision_second(const std::string& decision) {
  std::size_t at = 4 + two_digits(decision, 2);
  if (at + 2 > decision.size()) return "";
  return decision.substr(at + 2, two_digits(decision, at));
}

namespace {

void count_decision(DecisionCounts& c, DecisionCode code, int by) {
  c.recorded += by;
  switch (decision_rule(code).counted) {
    case Counted::ignored: c.ignored = static_cast<std::uint16_t>(c.ignored + by); break;
    case Counted::marked: c.marked = static_cast<std::uint16_t>(c.marked + by); break;
    case Counted::replaced: c.replaced = static_cast<std::uint16_t>(c.replaced + by); break;
    case Counted::none: break;
  }
}

}  // namespace

void record_decision(Journal& j, DecisionCode code, const std::string& first, const std::string& second) {
  if (journal_empty(j)) return;
  j.entries[j.newest].decision = format_decision(code, first, second);
  count_decision(j.counts, code, 1);
}

void uncount_decision(Journal& j, DecisionCode code) { count_decision(j.counts, code, -1); }
