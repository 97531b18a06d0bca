#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "base/encoding.h"
#include "dict/table.h"
#include "scan/document_names.h"
#include "scan/tex_commands.h"
#include "scan/tex_definitions.h"
#include "word/scan_settings.h"

constexpr int WORD_STORE = 41;   // stored characters of a word being built
constexpr int SKIP_MAX = 46;     // characters of a region's closing delimiter: "\end{" a name of 40 "}"

// Reads the line that follows the current one into `line`; false at the
// end of the input. LaTeX arguments that run past the end of a line
// continue through it.
using FetchLine = bool (*)(void* context, std::string& line);

// Text that TeX would not let run on: a region cut at a blank line, or a
// region or argument still open at the end of the input. `line` is the line
// the notice is about: the blank line, or where the region began.
using TexNotice = void (*)(void* context, std::uint32_t line, const char* text);

struct ScanContext {
  ScanSettings settings;
  const TexCommands* commands = nullptr;
  TexDefinitions* definitions = nullptr;  // the document's own commands; null: none are learned
  DictTable* dict = nullptr;
  FetchLine fetch = nullptr;
  void* fetch_context = nullptr;
  TexNotice notice = nullptr;
  void* notice_context = nullptr;
  // Words inside LaTeX markup pass the checker's test, with the settings;
  // the manager's collector tests them its own way.
  bool checker_test = true;
  // The number of the line being scanned, set by the caller for every line it
  // hands over; the scanner counts the lines it fetches itself.
  std::uint32_t line = 0;
  // The line may hold FOREIGN_LETTER, the stand-in for letters without a
  // code page 437 form: a word holding one is unknown, never looked up.
  // Whoever hands out lines sets it (holds_foreign_letter of the line).
  bool foreign_letters = false;
  // The names the document's code uses, known in its comments and strings
  // as they are in its code; null where the document has no code.
  const DocumentNames* names = nullptr;
  std::uint32_t words_checked = 0;
  // Every run of letters stops a scan for WordTest::checked, one too long
  // to look up too (as unknown): a client that waits for an answer to each
  // word must get one.
  bool answer_every_word = false;
};

// What the LaTeX rules carry from line to line of one file, kept by the
// caller: the region being skipped, the short verbatim characters and the
// document's own commands so far.
struct TexState {
  char skip_until[SKIP_MAX + 1] = "";  // closing delimiter of the region; empty outside one
  bool verbatim = false;               // the region is verbatim: only its delimiter ends it
  std::uint32_t opened_line = 0;
  char short_verb[SHORT_VERB_MAX + 1] = "";  // characters made short verbatim, as by \MakeShortVerb
  // Prose inside math (\text{...}): the math region waits, with its line,
  // until the braces opened since close.
  char math_after[SKIP_MAX + 1] = "";
  std::uint32_t math_line = 0;
  std::uint16_t text_depth = 0;
  DefinitionsSeen defined;  // of ScanContext::definitions
};

// Whether reading on from `a` goes as from `b`: where a region was opened
// only says where a notice would point, and is left out.
bool same_tex_state(const TexState& a, const TexState& b);

// The state to scan a word again from its start, `at_word` the state its
// scan ended in: no region open, unless the word stood in prose inside math.
void resume_at_word(TexState& state, const TexState& at_word);

// The state at the start of a file: no region, the short verbatim
// characters of kavtex.cfg, the definitions `seen`.
void start_tex_state(TexState& state, const TexCommands& commands, DefinitionsSeen seen = {});

// At the end of the input: the notice for a region still open.
void end_tex_input(ScanContext& sc, const TexState& state);

struct FoundWord {
  char word[WORD_STORE + 1] = {};  // as stored, markup included
  int start = 0;                   // index of its first character in its line
  // Lines fetched after the word's own line while skipping a command's
  // arguments: the word lies that many lines before the current one.
  int lines_back = 0;
  bool known = false;              // WordTest::checked: a dictionary knows it
  // Its characters in its line: more than `word` holds for a word too long
  // to look up (answer_every_word), else the stored word's.
  int length = 0;
};

// A word holding a letter that no dictionary can hold (see foreign_letters).
inline bool holds_foreign_letter(const ScanContext& sc, const char* word, int n) {
  return sc.foreign_letters && std::memchr(word, FOREIGN_LETTER, static_cast<std::size_t>(n));
}

// Which words a scan stops at.
enum class WordTest {
  unknown,    // the checker's: legitimate, long enough and known to no dictionary
  checked,    // every word the checker looks at, known or not (FoundWord::known)
  collected,  // the manager's: legitimate by its own test and known to no dictionary
};

// Called for every word long enough to be tested by the manager's test,
// before the test (the manager shows its progress so).
struct TestedHook {
  void (*call)(void* context) = nullptr;
  void* context = nullptr;
};

// Scans `line` (of any length) from `pos` for the next word that `test`
// stops at, looked up as the letters its LaTeX notation stands for.
// `state` is the file's LaTeX state, kept by the caller across lines. On
// true, `pos` is where the next call goes on; on false the line is done.
// `line` may have been replaced by following lines (FoundWord::lines_back).
// The document reader (scan/document.h) is how programs call it.
bool scan_next_word(ScanContext& sc, std::string& line, int& pos, TexState& state, WordTest test, FoundWord& found,
                    TestedHook tested = {});
