#pragma once

#include <string>

#include "base/directories.h"
#include "base/profile.h"
#include "checker/command_line.h"
#include "checker/output_file.h"
#include "config/kavlin_cfg.h"
#include "dict/base_file.h"
#include "dict/table.h"
#include "dict/word_lists.h"
#include "scan/tex_commands.h"
#include "suggest/commonness.h"

// Everything the checker settles before it walks the file.
struct Session {
  const Profile& profile = kavlin_profile;  // kavlin's and kavlist's
  CommandLine cl;
  Directories dirs;
  Config cfg;
  TexCommands commands;
  std::string base_dic, user_dic, file_dic;  // paths in use
  bool file_dic_exists = false;
  DictionaryList dictionaries;
  std::string extension;  // of the input name, as found for the tex rule
  OutputFile out;         // kavlin: the temporary file, made before the screen
  std::string commonness_file;  // kavlin, ranking its candidates: the path in use
  Commonness commonness;
};

constexpr char COMMONNESS_NAME[] = "english.cmn";

// How start-up asks what the checker asks in a box ("Continue"/"Abort",
// the ".bak" question): true to go on. kavlist always goes on.
struct AskToContinue {
  bool (*answer)(void* context, const char* question) = nullptr;
  void* context = nullptr;
};

// How loading shows itself; each part may be null. `base` names the base
// dictionary before it is read, `progress` is called for each kilobyte of
// it, and `list` names each word list.
struct LoadingShown {
  void (*base)(void* context, const std::string& path) = nullptr;
  LoadProgress progress = nullptr;
  void (*list)(void* context, const std::string& path) = nullptr;
  void* context = nullptr;
};

// The checker reads and rewrites its file; kavlist only reads it.
enum class InputUse { rewrite, read };

// Command line, input checks, directories, kavlin.cfg, the extension checks
// and kavtex.cfg; for kavlin then the temporary file, so that a file being
// checked now is refused before the screen is taken. Refusals print their
// message and end the program.
void prepare_session(Session& s, int argc, char** argv, InputUse use, AskToContinue ask);

// The base dictionary, then the user, file and extra dictionaries; for
// kavlin ranking its candidates also the commonness file, found as the
// base dictionary is (missing or damaged: fatal).
void load_dictionaries(Session& s, DictTable& t, InputUse use, AskToContinue ask, const LoadingShown& shown = {});
