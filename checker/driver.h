#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "checker/journal.h"
#include "base/line_input.h"
#include "checker/line_ring.h"
#include "checker/output_file.h"
#include "scan/document.h"
#include "suggest/suggest.h"

struct CheckRun;

enum class Answer { decided, exit_save, exit_discard, undo };

// What the user decided on a word: a code and texts as recorded in the
// journal, or to leave the run.
struct Decision {
  Answer answer = Answer::decided;
  DecisionCode code = DEC_IGNORE;
  std::string first, second;
};

// How the driver asks about a word it does not settle itself. `decide` gets
// the newest journal entry, the kept line holding the word and the word's
// position in it. The driver makes the text change of a decision and
// records it (and enters a word ignored everywhere in the extra dictionary,
// for the rest of the run); adding to the user or file dictionary is the
// decider's part.
struct DecisionHook {
  Decision (*decide)(void* context, const JournalEntry& entry, const char* line, int position) = nullptr;
  void (*message)(void* context, const char* text) = nullptr;  // the message line; may be null
  // At the end of the file, before the output is written (the statistics
  // screen): true to leave, false to go back (undo); may be null.
  bool (*at_end)(void* context, const CheckRun& run) = nullptr;
  // The undo box for the decision about to be taken back: 0 undo, 1 cancel,
  // 2 undo further. Null cancels.
  int (*undo_choice)(void* context, const CheckRun& run, const JournalEntry& target) = nullptr;
  void (*nothing_to_undo)(void* context) = nullptr;
  void* context = nullptr;
  // Once the run has ended, unless its result is discarded, and before the
  // result takes the file's place: what must be on disk first, so that a
  // refused or killed write-back costs no word added (the dictionaries).
  // May be null.
  void (*before_write)(void* context) = nullptr;
};

struct DriverCounts {
  std::uint32_t lines = 0;       // read from the file, by the driver and the LaTeX fetch
  std::uint32_t characters = 0;  // of those lines, their line ends included, as the file has them
  std::uint32_t unknown = 0;     // journal entries opened
  std::uint16_t user_at_start = 0, file_at_start = 0;
};

// One checking run. The caller sizes the ring (init_line_ring), fills the
// scanner's settings, commands and dictionary (doc.sc) and the hook; the
// rest starts empty.
struct CheckRun {
  LineRing ring;
  Journal journal;
  std::optional<Encoding> encoding;  // forced; otherwise decided on the file
  DocumentReader doc;         // the file, as it is checked
  TextLine read;              // the line last read from the file
  OutputFile out;
  DecisionHook hook;
  DriverCounts counts;
  bool replay = false;        // lines come from the ring, after an undo
  bool file_changed = false;  // some kept line was changed
  bool input_open = false;
  // Words with letters the code page lacks, ignored everywhere, by their
  // bytes: no dictionary can hold them.
  std::set<std::string> ignored_foreign;
  std::string notice;  // the latest LaTeX notice, until a word is shown with it
  // The candidates of the words asked about; told of every word the run adds.
  Suggester suggester;
  SuggestOrder order = SuggestOrder::ranked;
};

enum class RunEnd { unchanged, written, discarded, refused };

// The next line into `text`: from the ring while replaying, else from the
// file, kept and counted. False at the end.
bool next_line(CheckRun& run, std::string& text);

// Puts `text` in place of what the newest entry's word now reads as in its
// kept line. False, with a message, when the line does not hold it.
bool apply_replacement(CheckRun& run, const std::string& text);

// Settles the newest entry without asking when a dictionary now knows its
// word (15) or an older replace-all or mark-all decision on the very same
// word is still in the journal (16, 17; its text is put in).
bool auto_decision(CheckRun& run, DecisionCode& code, std::string& text);

// A word holding a letter the code page lacks (of a transcoded document).
bool foreign_word(const CheckRun& run, const std::string& word);

// Checks the whole file and writes the result. The output, and the input,
// are opened here unless the caller has opened them already (kavlin does so
// before it takes the screen: open_document). `message` says why the input was left as it was when the
// result is `refused`.
RunEnd check_file(CheckRun& run, const std::string& input, bool backup, std::string& message);
