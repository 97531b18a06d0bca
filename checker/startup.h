#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/directories.h"
#include "base/line_input.h"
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
  bool tex_commands_read = false;  // kavtex.cfg, by load_tex_commands
  std::string base_dic, user_dic, file_dic;  // paths in use
  // kavlin: why the user or the file dictionary cannot be written ("": it
  // can). The run goes on: words go to the other one, or nowhere.
  std::string user_dic_unwritable, file_dic_unwritable;
  bool file_dic_exists = false;
  DictionaryList dictionaries;
  std::string extension;  // of the input name
  Format format = Format::text;  // of the input in hand: by option, by name, by kavlin.cfg
  OutputFile out;         // kavlin: the temporary file, made before the screen
  // kavlin: the input, opened once before the screen: its checks, the
  // preview and the run all read this one open.
  std::unique_ptr<LineInput> input = std::make_unique<LineInput>();
  Commonness commonness;  // the grades candidates are ranked by: kavlin ranking, kavlist -a
  // What saves of the dictionaries that a kill cut off had left, and where
  // it is kept now (load_dictionaries, for the programs that write them).
  std::string leftovers;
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

// kavlin (rewrite): command line, input checks, directories, kavlin.cfg,
// the extension checks and kavtex.cfg, then the temporary file, so that a
// file being checked now is refused before the screen is taken; refusals
// print their message and end the program. kavlist (read): command line,
// directories and kavlin.cfg; its inputs are taken one by one with
// take_input.
void prepare_session(Session& s, int argc, char** argv, InputUse use, AskToContinue ask);

// kavtex.cfg, found with the read-only search, unless it is read already.
// kavlin and kavlist read it the first time LaTeX is on; kavlist -a, whose
// client may switch LaTeX on at any line, at start-up. A fault when it is
// missing or damaged.
[[nodiscard]] std::optional<Fault> load_tex_commands(Session& s);

// The console texts of the refusals of an input, as they are printed:
// one that cannot be opened, one that holds a NUL byte (at offset `at`),
// and a directory.
std::string cannot_open(const std::string& name);
std::string has_nul(const std::string& name, std::int64_t at);
std::string is_a_directory_said(const std::string& name);

// kavlist: makes `name` the input in hand, with its LaTeX choice by
// extension (and kavtex.cfg the first time LaTeX is on). Returns why it is
// refused, as the console text the checker prints, or "".
std::string take_input(Session& s, const std::string& name);

// The base dictionary, then the user dictionary and (kavlin) the file and
// extra dictionaries; for kavlin ranking its candidates also the
// commonness file, found as the base dictionary is. A fault when one is
// missing or damaged, or a file to be written cannot be. kavlin keeps aside
// what cut-off saves of the user and file dictionaries left (s.leftovers
// says where).
[[nodiscard]] std::optional<Fault> load_dictionaries(Session& s, DictTable& t, InputUse use, AskToContinue ask,
                                                     const LoadingShown& shown = {});

// Keeps aside what cut-off saves of the user and file dictionaries left
// beside them, as NAME.unsaved, and says so in s.leftovers.
void keep_leftovers(Session& s);

// The file dictionary beside an input, unless one is named: its name with
// ".dic" for its extension.
std::string file_dictionary_name(const std::string& input);

// kavlist: the file and extra dictionaries of the input in hand, in place
// of the previous input's; faults as load_dictionaries'.
[[nodiscard]] std::optional<Fault> load_input_dictionaries(Session& s, DictTable& t, AskToContinue ask);
