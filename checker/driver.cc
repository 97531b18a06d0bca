#include "checker/driver.h"
#include "checker/undo.h"

#include <cstdio>
#include <cstring>

#include "base/error.h"
#include "dict/edit.h"
#include "dict/knows.h"
#include "word/case.h"
#include "word/tex_letters.h"

namespace {

enum class Step { done, repeat, exit_save, exit_discard, undo };

void show_message(CheckRun& run, const char* text) {
  if (run.hook.message) run.hook.message(run.hook.context, text);
}

bool fetch_line(void* context, std::string& text) { return next_line(*static_cast<CheckRun*>(context), text); }

// Where LaTeX text ran on further than TeX allows, on the message line; it
// stays there for the next word shown.
void tex_notice(void* context, std::uint32_t line, const char* text) {
  CheckRun& run = *static_cast<CheckRun*>(context);
  char m[200];
  std::snprintf(m, sizeof m, "Line %lu: %s.", static_cast<unsigned long>(line), text);
  run.notice = m;
  show_message(run, m);
}

bool from_ring(CheckRun& run, std::string& text) {
  LineRing& r = run.ring;
  r.current = r.current < 0 ? r.oldest : ring_step(r, r.current, 1);
  text = scan_text(r.slots[r.current]);
  take_line(run.doc, r.slots[r.current]);
  if (r.current == r.newest) run.replay = false;
  return true;
}

// Whether a later spot holds an older spot's word: the same letters, in any
// LaTeX notation and in a capitalization the case-tolerant lookup allows
// (after flimp, also Flimp and FLIMP, which `raise` tells how to write; see
// is_case_variant). Where a letter has no code page 437 form (all of them
// look alike), only the same bytes are the same word.
bool same_word(const CheckRun& run, const Spot& older, const Spot& later, CasePattern& raise) {
  raise = CASE_LOWER;
  if (foreign_word(run, later.word)) return older.word == later.word && older.raw == later.raw;
  return is_case_variant(later.word, older.word, raise) ||
         is_case_variant(tex_lookup_form(later.word), tex_lookup_form(older.word), raise);
}

// The journal entry's word, settled by an older decision for all
// occurrences of it: a replacement is written in each occurrence's
// capitals (after flimp was replaced everywhere by plimp, a sentence-
// initial Flimp becomes Plimp and FLIMP becomes PLIMP), a mark keeps the
// word's own.
bool covered_by_older(CheckRun& run, const JournalEntry& e, DecisionCode& code, std::string& text) {
  const Journal& j = run.journal;
  for (int i = j.oldest; i != j.newest; i = journal_step(i, 1)) {
    const JournalEntry& older = j.entries[i];
    if (!older.decision) continue;
    const DecisionRule& rule = decision_rule(decision_code(*older.decision));
    CasePattern raise;
    if (rule.later != DEC_NONE && same_word(run, older.spot, e.spot, raise)) {
      text = decision_first(*older.decision);
      if (rule.puts == Puts::mark) text = e.spot.word + "QQ";
      else if (older.spot.word != e.spot.word)  // in this word's own capitals and notation
        text = tex_write_back(tex_lookup_form(in_case(text, raise)), e.spot.word);
      if (!apply_replacement(run, text)) return false;
      code = rule.later;
      return true;
    }
  }
  return false;
}

// The driver's share of carrying a decision out; false when refused.
bool carry_out(CheckRun& run, const Decision& d) {
  if (d.first.size() > MAX_DECISION_TEXT || d.second.size() > MAX_DECISION_TEXT) {
    show_message(run, "A replacement has at most 42 characters.");
    return false;
  }
  const JournalEntry& e = run.journal.entries[run.journal.newest];
  if (decision_rule(d.code).dictionary == EntryKind::extra) {
    const std::string added = added_text(d.code, e.spot.word, d.first, d.second);
    if (foreign_word(run, added)) {
      run.ignored_foreign.insert(e.spot.raw);
    } else {
      add_entry(*run.doc.sc.dict, added.c_str(), EntryKind::extra);
      note_added_word(run.suggester, added.c_str());
    }
  }
  return !changes_text(d.code) || apply_replacement(run, d.first);
}

Step ask(CheckRun& run) {
  const JournalEntry& e = run.journal.entries[run.journal.newest];
  if (!run.hook.decide) {
    record_decision(run.journal, DEC_IGNORE, "", "");
    return Step::done;
  }
  Decision d = run.hook.decide(run.hook.context, e, run.ring.slots[e.spot.line].text.c_str(), e.spot.position);
  if (d.answer == Answer::exit_save) return Step::exit_save;
  if (d.answer == Answer::exit_discard) return Step::exit_discard;
  if (d.answer == Answer::undo) return Step::undo;
  if (!carry_out(run, d)) return Step::repeat;
  record_decision(run.journal, d.code, d.first, d.second);
  return Step::done;
}

// Settles the newest entry; after a change to the line being scanned, the
// scan goes on behind the new text.
Step handle_word(CheckRun& run, std::string& text, int& pos) {
  DecisionCode code;
  std::string first;
  if (auto_decision(run, code, first)) {
    record_decision(run.journal, code, first, "");
  } else if (Step s = ask(run); s == Step::undo) {
    // The word on offer goes; what was undone is met again.
    bool undone = undo_dialogue(run, text, pos, false);
    if (undone) drop_newest_entry(run.journal);
    run.replay = true;
    return undone ? Step::done : Step::repeat;
  } else if (s != Step::done) {
    return s;
  }
  const JournalEntry& e = run.journal.entries[run.journal.newest];
  code = decision_code(*e.decision);
  if (changes_text(code) && e.spot.line == run.ring.current) {
    pos += static_cast<int>(decision_first(*e.decision).size()) - static_cast<int>(e.spot.word.size());
    text = scan_text(run.ring.slots[run.ring.current]);
  }
  return Step::done;
}

// Opens the word's journal entry on the line it lies on; false when a long
// LaTeX argument pulled in so many lines that it has left the ring.
bool record_found(CheckRun& run, const FoundWord& f) {
  LineRing& r = run.ring;
  if (kept_lines_through(r, r.current) <= f.lines_back) return false;
  int slot = ring_step(r, r.current, -f.lines_back);
  Spot& s = run.journal.entries[record_spot(run.journal, slot, f.start, f.word)].spot;
  s.raw = raw_span(r.slots[slot], static_cast<std::size_t>(f.start), s.word.size());
  s.words_at = run.doc.sc.words_checked;
  s.tex = run.doc.tex;
  ++run.counts.unknown;
  return true;
}

Step scan_line(CheckRun& run, std::string& text, int pos = 0) {
  FoundWord f;
  do {
    if (!next_word(run.doc, text, pos, WordTest::unknown, f)) break;
    if (!record_found(run, f)) continue;
    Step s;
    while ((s = handle_word(run, text, pos)) == Step::repeat) {}
    if (s != Step::done) return s;
  } while (pos < static_cast<int>(text.size()));
  return Step::done;
}

Step scan_file(CheckRun& run) {
  std::string text;
  std::uint32_t reported = 0;
  while (next_line(run, text)) {
    if (run.counts.lines % 100 == 0 && run.counts.lines != reported) {
      reported = run.counts.lines;
      char m[40];
      std::snprintf(m, sizeof m, "%lu lines done.", static_cast<unsigned long>(run.counts.lines));
      show_message(run, m);
    }
    if (Step s = scan_line(run, text); s != Step::done) return s;
    if (run.ring.current == run.ring.newest) run.replay = false;
  }
  end_document(run.doc);
  return Step::done;
}

// To the end of the file and its question; "Cancel" there undoes, and
// checking goes on at the restored word.
Step scan_to_the_end(CheckRun& run) {
  for (;;) {
    Step end = scan_file(run);
    if (end != Step::done || !run.hook.at_end || run.hook.at_end(run.hook.context, run)) return end;
    if (journal_empty(run.journal)) {
      if (run.hook.nothing_to_undo) run.hook.nothing_to_undo(run.hook.context);
      return end;
    }
    run.replay = true;
    std::string text;
    int pos = 0;
    if (!undo_dialogue(run, text, pos, true)) continue;
    if (journal_empty(run.journal)) continue;  // from the oldest kept line
    drop_newest_entry(run.journal);
    if (Step s = scan_line(run, text, pos); s != Step::done) return s;
    if (run.ring.current == run.ring.newest) run.replay = false;
  }
}

void close_input(CheckRun& run) {
  if (run.input_open) close_document(run.doc);
  run.input_open = false;
}

RunEnd finish_run(CheckRun& run, Step end, std::string& message) {
  clear_journal(run.journal);
  if (end != Step::exit_discard && run.hook.before_write) run.hook.before_write(run.hook.context);
  RunEnd result = RunEnd::written;
  if (end == Step::exit_discard || !run.file_changed) {
    discard_output(run.out);
    result = end == Step::exit_discard ? RunEnd::discarded : RunEnd::unchanged;
  } else if (run.doc.in.failed) {
    discard_output(run.out);
    message = "Can't read \"";
    message += run.out.input;
    message += "\" to its end; it is left as it was.";
    result = RunEnd::refused;
  } else if (!finish_output(run.out, run.ring, run.input_open ? &run.doc : nullptr, message)) {
    result = RunEnd::refused;
  } else if (run.out.identical) {
    result = RunEnd::unchanged;
  }
  close_input(run);
  return result;
}

}  // namespace

bool next_line(CheckRun& run, std::string& text) {
  if (run.replay && !ring_empty(run.ring) && run.ring.current != run.ring.newest) return from_ring(run, text);
  run.replay = false;
  if (!run.input_open) return false;
  if (!read_document_line(run.doc, run.read)) {
    close_input(run);
    return false;
  }
  run.ring.current = keep_line(run.ring, run.journal, run.out, run.read);
  run.ring.checked_before[run.ring.current] = run.doc.sc.words_checked;
  text = scan_text(run.read);
  take_line(run.doc, run.read);
  ++run.counts.lines;
  // Characters as the file has them: a line end is one, or two for CR LF.
  const LineEnd end = run.read.end;
  run.counts.characters += static_cast<std::uint32_t>(character_count(run.doc.in.encoding, raw_bytes(run.read))) +
                           (end == LineEnd::crlf ? 2 : end == LineEnd::lf ? 1 : 0);
  return true;
}

bool apply_replacement(CheckRun& run, const std::string& text) {
  if (journal_empty(run.journal)) return false;
  const JournalEntry& e = run.journal.entries[run.journal.newest];
  std::string old = e.decision ? decision_first(*e.decision) : e.spot.word;
  TextLine& kept = run.ring.slots[e.spot.line];
  const std::string& line = kept.text;
  if (static_cast<std::size_t>(e.spot.position) + old.size() > line.size() ||
      line.compare(e.spot.position, old.size(), old) != 0) {
    // A fault of ours; the session and the user's earlier work go on.
    std::string m = "apply_replacement(), the line does not hold \"";
    m += old;
    m += "\".";
    show_message(run, m.c_str());
    return false;
  }
  replace_text(notation(run.doc), kept, static_cast<std::size_t>(e.spot.position), old.size(), text, e.spot.word,
               e.spot.raw);
  run.ring.kept_bytes += static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(old.size());
  run.file_changed = true;
  return true;
}

bool auto_decision(CheckRun& run, DecisionCode& code, std::string& text) {
  const JournalEntry& e = run.journal.entries[run.journal.newest];
  std::string form = tex_lookup_form(e.spot.word);
  bool known = foreign_word(run, e.spot.word) ? run.ignored_foreign.count(e.spot.raw) > 0
                                               : knows_any_case(*run.doc.sc.dict, form);
  if (known) {
    code = DEC_KNOWN;
    text.clear();
    return true;
  }
  return covered_by_older(run, e, code, text);
}

bool foreign_word(const CheckRun& run, const std::string& word) {
  return holds_foreign_letter(run.doc.in.encoding, word);
}

RunEnd check_file(CheckRun& run, const std::string& input, bool backup, std::string& message) {
  if (run.out.fd < 0) open_output(run.out, input, backup);
  if (!run.out.leftover.notice.empty()) show_message(run, run.out.leftover.notice.c_str());
  if (!run.doc.open && !open_document(run.doc, input.c_str(), run.encoding)) {
    discard_output(run.out);
    zerror("Can't open \"%s\".", input.c_str());
  }
  run.input_open = true;
  run.counts = DriverCounts{};
  run.counts.user_at_start = run.doc.sc.dict->user_count;
  run.counts.file_at_start = run.doc.sc.dict->file_count;
  // Lines pulled in for a LaTeX argument are kept in the ring like any other.
  run.doc.sc.fetch = fetch_line;
  run.doc.sc.fetch_context = &run;
  run.doc.sc.notice = tex_notice;
  run.doc.sc.notice_context = &run;
  run.notice.clear();
  run.ignored_foreign.clear();
  return finish_run(run, scan_to_the_end(run), message);
}
