#include "checker/undo.h"

#include "dict/edit.h"

namespace {

// Reverses the newest entry's decision; it is still attached, so the text
// it put into the line is found.
void revert_decision(CheckRun& run) {
  const JournalEntry& e = run.journal.entries[run.journal.newest];
  if (!e.decision) return;
  const DecisionCode code = decision_code(*e.decision);
  uncount_decision(run.journal, code);
  std::string first = decision_first(*e.decision), second = decision_second(*e.decision);
  const std::string word = e.spot.word;
  DictTable& t = *run.doc.sc.dict;
  if (changes_text(code)) apply_replacement(run, word);
  if (decision_rule(code).adds != Adds::nothing) {
    const std::string added = added_text(code, word, first, second);
    bool ignored_by_bytes = decision_rule(code).dictionary == EntryKind::extra && foreign_word(run, added);
    if (ignored_by_bytes) run.ignored_foreign.erase(e.spot.raw);
    else delete_word(t, added.c_str());
  }
}

void undo_to(CheckRun& run, int target, bool keep, std::string& text, int& pos) {
  Journal& j = run.journal;
  if (!keep) drop_newest_entry(j);
  for (;;) {
    revert_decision(run);
    j.entries[j.newest].decision.reset();
    if (j.newest == target) break;
    drop_newest_entry(j);
  }
  LineRing& r = run.ring;
  if (target == j.oldest) {
    clear_journal(j);
    run.doc.sc.words_checked = r.checked_before[r.oldest];  // its words are checked again
    r.current = -1;
    text.clear();
    pos = 0;
    return;
  }
  const Spot& s = j.entries[target].spot;
  run.doc.sc.words_checked = s.words_at - 1;  // the word is found, and counted, again
  r.current = s.line;
  text = scan_text(r.slots[s.line]);
  pos = s.position;
  // The scan goes on at the word, in the state it was found in: the
  // commands defined before it, outside any region.
  resume_at_word(run.doc.tex, s.tex);
  take_line(run.doc, r.slots[s.line]);
}

int choose(CheckRun& run, int target) {
  return run.hook.undo_choice ? run.hook.undo_choice(run.hook.context, run, run.journal.entries[target]) : 1;
}

void nothing(CheckRun& run) {
  if (run.hook.nothing_to_undo) run.hook.nothing_to_undo(run.hook.context);
}

}  // namespace

bool undo_dialogue(CheckRun& run, std::string& text, int& pos, bool keep) {
  Journal& j = run.journal;
  int target = last_manual_decision(j, j.newest, keep);
  if (target < 0) {
    nothing(run);
    return false;
  }
  bool undone = false;
  for (;;) {
    int choice = choose(run, target);
    // 0 is undo and 2 is undo further. Anything else stops, but rounds already done have moved
    // text and pos, so the result reports them.
    if (choice != 0 && choice != 2) return undone;
    undo_to(run, target, keep, text, pos);
    if (choice == 0) return true;
    target = journal_empty(j) ? -1 : last_manual_decision(j, j.newest, false);
    if (target < 0) {
      nothing(run);
      return true;
    }
    // The target is now the newest entry and has no decision, so the next round drops it first.
    keep = false;
    undone = true;
  }
}
