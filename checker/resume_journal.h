#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker/decision.h"

// The resume journal: every answer the user gives during a kavlin run, in
// a file beside the document, written the moment it is given. A run ended
// by a kill, a closed terminal, a signal or a power cut leaves it behind;
// the next run on the document replays it, through the same checking, to
// the word where the run stopped. The document itself is written only at
// the end, as before, so it is whole at every moment.
//
// The file is text, one record a line: a kind letter, fields each written
// as its length, a colon and its bytes, and a CRC-32 of all that, so that a
// record is taken whole or not at all. A record cut short by the kill (the
// last one, without its line end) is dropped; any other damage refuses the
// whole journal.

// ".NAME.kavlin-journal" beside the document's real path.
std::string journal_name_for(const std::string& real_path);

// Where a journal that is not applied is kept: "NAME.kavlin-journal" (a
// number after it when that exists already), where the user sees it.
std::string journal_aside_name_for(const std::string& real_path);

// What the journal was written for: the program's version, the document
// (its size and a hash of its bytes) and the settings that decide which
// words are asked about.
struct JournalHeader {
  std::string version;
  std::uint64_t size = 0, hash = 0;
  std::string settings;
};

enum class RecordKind : char {
  decided = 'D',      // a decision on a word: code and texts
  undo_asked = 'U',   // Undo, chosen at a word
  undo_choice = 'C',  // the answer of the undo box: 0 undo, 1 cancel, 2 undo further
  back_from_end = 'E' // Cancel on the statistics at the end: undo there
};

// One answer, with the word it was given at (for the check that the replay
// is where the run was).
struct JournalRecord {
  RecordKind kind = RecordKind::decided;
  std::uint32_t words_at = 0;  // the word's number in the document's words checked
  std::string word;
  int code = 0;  // decided: the decision code; undo_choice: the choice
  std::string first, second;
  DecisionCode decision() const { return static_cast<DecisionCode>(code); }
  bool operator==(const JournalRecord&) const = default;
};

std::string format_header(const JournalHeader& h);
std::string format_record(const JournalRecord& r);

// What a journal file holds.
struct JournalContents {
  enum class Status { absent, empty, usable, refused } status = Status::absent;
  std::string why;  // refused: what is wrong with it
  JournalHeader header;
  std::vector<JournalRecord> records;
  std::uint64_t header_end = 0;    // where the first record begins
  std::vector<std::uint64_t> ends; // where each record ends
  std::uint64_t whole_length = 0;  // the header and the whole records
  bool torn = false;               // a last record cut short was dropped
};

JournalContents parse_journal(std::string_view bytes);

// Reads the journal at `path`, which must be a regular file of the user's
// (a link or anything else is refused, never followed).
JournalContents read_journal(const std::string& path);

// The size and hash of a document, read through its open descriptor from
// the start (the descriptor's offset is not moved). False on a read error.
bool document_fingerprint(int fd, std::uint64_t& size, std::uint64_t& hash);

// Why a usable journal does not belong to this document and these
// settings, or "" when it does.
std::string journal_mismatch(const JournalHeader& found, const JournalHeader& now);
