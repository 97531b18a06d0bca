#pragma once

#include <cstdint>
#include <string>

#include "dict/table.h"
#include "scan/tex_commands.h"
#include "word/scan_settings.h"

constexpr int WORD_STORE = 41;   // stored characters of a word being built
constexpr int SKIP_MAX = 21;     // characters of a region's closing delimiter

// Reads the line that follows the current one into `line`; false at the
// end of the input. LaTeX arguments that run past the end of a line
// continue through it.
using FetchLine = bool (*)(void* context, std::string& line);

struct ScanContext {
  ScanSettings settings;
  const TexCommands* commands = nullptr;
  DictTable* dict = nullptr;
  FetchLine fetch = nullptr;
  void* fetch_context = nullptr;
  // Words inside LaTeX markup pass the checker's test, with the settings;
  // the manager's collector tests them its own way.
  bool checker_test = true;
  std::uint32_t words_checked = 0;
};

struct FoundWord {
  char word[WORD_STORE + 1] = {};  // as stored, markup included
  int start = 0;                   // index of its first character in its line
  // Lines fetched after the word's own line while skipping a command's
  // arguments: the word lies that many lines before the current one.
  int lines_back = 0;
};

// Scans `line` (of any length) from `pos` for the next word that is
// legitimate, long enough and found in no dictionary. `skip_until`
// (SKIP_MAX + 1 bytes) is the open LaTeX region, kept by the caller across
// lines. On true, `pos` is where the next call goes on; on false the line is
// done. `line` may have been replaced by following lines (see
// FoundWord::lines_back).
bool next_unknown_word(ScanContext& sc, std::string& line, int& pos, char* skip_until, FoundWord& found);
