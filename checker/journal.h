#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "checker/decision.h"
#include "scan/scanner.h"

// The unknown words met, in the order met, with the decision taken on each.
constexpr int JOURNAL_SIZE = 400;
constexpr int MAX_DECISION_TEXT = 42;  // a word of 40 and "QQ"

struct Spot {
  int line = -1;      // slot of the kept line in the line ring
  int position = 0;   // of the word's first character in that line
  std::string word;   // as it stood in the text
  std::string raw;    // the word's bytes in the document's encoding
  std::uint32_t words_at = 0;  // words checked so far, this one included
  TexState tex;  // the LaTeX state the scan stood in when it found the word
};

struct JournalEntry {
  Spot spot;
  // "%02d%02d%s%02d%s": code, length and first text, length and second text.
  std::optional<std::string> decision;
};

// Counted per recorded decision, and taken back with it by undo.
struct DecisionCounts {
  std::uint16_t ignored = 0, replaced = 0, marked = 0;
  std::uint32_t recorded = 0;
};

struct Journal {
  JournalEntry entries[JOURNAL_SIZE];
  int oldest = -1, newest = -1;  // both -1 while empty
  DecisionCounts counts;
};

int journal_step(int i, int d);
bool journal_empty(const Journal& j);

// Opens an entry for a word on ring slot `line`; a full journal drops its
// oldest entry first. Returns the new entry's index.
int record_spot(Journal& j, int line, int position, const char* word);

// Drops the entries at the old end that lie on ring slot `line`.
void drop_entries_on_line(Journal& j, int line);
void drop_oldest_entry(Journal& j);
void drop_newest_entry(Journal& j);

// The latest entry at (include) or before `k` whose decision was taken by
// hand, not by the driver; -1 when the journal runs out.
int last_manual_decision(const Journal& j, int k, bool include);
void clear_journal(Journal& j);

// Stores the decision of the newest entry and counts it.
void record_decision(Journal& j, DecisionCode code, const std::string& first, const std::string& second);

// Takes a decision of `code` out of the counts, as undo takes it back.
void uncount_decision(Journal& j, DecisionCode code);

std::string format_decision(DecisionCode code, const std::string& first, const std::string& second);
DecisionCode decision_code(const std::string& decision);
std::string decision_first(const std::string& decision);
std::string decision_second(const std::string& decision);
