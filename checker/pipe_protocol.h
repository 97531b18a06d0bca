#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/encoding.h"
#include "checker/startup.h"
#include "scan/document.h"
#include "suggest/suggest.h"

// One session of the line protocol editors speak (Emacs ispell and
// flyspell, mail programs): every line of input is either a command or
// text, and text is answered with one result line for each word and an
// empty line.
struct PipeChecker {
  Session* session = nullptr;
  DictTable* dict = nullptr;
  Encoding encoding = Encoding::utf8;  // of the lines in and out
  DocumentReader doc;                  // LaTeX is switched on by + and off by -
  Format plain_format = Format::text;  // what - switches to
  bool terse = false;                  // known words go unmentioned
  Suggester suggester;
  // The engine asked for a word's candidates, best first (tests put a fixed one in).
  std::vector<std::string> (*rank)(Suggester& s, const char* word) = ranked_suggestions;
  // The candidates of the words asked for so far (a document repeats its
  // names and terms), until the dictionaries change.
  std::unordered_map<std::string, std::vector<std::string>> known_candidates;
  // Words accepted with letters that no dictionary can hold, by their bytes.
  std::set<std::string, std::less<>> accepted_foreign;
};

// Candidates are ranked with s.commonness, which the caller may fill first.
void start_pipe_checker(PipeChecker& p, Session& s, DictTable& t, Encoding e);

// Answers one input line (its bytes, without the line end): what goes back
// to the client is appended to `out` (nothing for a command), what the user
// should hear of to `err`.
void answer_line(PipeChecker& p, std::string_view line, std::string& out, std::string& err);

// Writes the user dictionary when this session changed it; false with
// `message` when that failed.
bool save_user_words(PipeChecker& p, std::string& message);

// The candidates for an unknown word (code page 437, as the scan found it),
// best first, spelled as the word spells its letters.
std::vector<std::string> pipe_candidates(PipeChecker& p, const char* word);
