#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/encoding.h"

#include "config/kavlin_cfg.h"
#include "scan/format.h"

// How the two programs' command lines differ: kavlin checks one file;
// kavlist lists the unknown words of one or more, "-" being standard input.
enum class CommandSyntax { kavlin, kavlist };

// What the checker's command line says.
struct CommandLine {
  std::vector<std::string> inputs;  // the files named, in order: one for kavlin
  std::string input;                // the file in hand (kavlist: each in turn)
  bool help_requested = false;      // kavlin ?, -h or --help
  CfgOverrides overrides;           // -bd, -ud, -len, -math, -percent, -rank
  std::string fd_name;
  bool file_dic_given = false;
  bool t_on = false, t_off = false;
  std::optional<Format> format;      // -mode; otherwise by the file's name
  std::optional<Encoding> encoding;  // -enc; otherwise decided on the input
};

constexpr int MAX_NAME = 80;
constexpr int MAX_ARGUMENTS = 17;  // every option once, six of them with a value, and the file

extern const char* const USAGE_TEXT;          // kavlin's
extern const char* const KAVLIST_USAGE_TEXT;

// Fills `cl` from argv. A wrong command line says on standard error which
// argument could not be taken and why, and ends with status 2 (no argument
// at all prints the usage text); --version prints the version and
// ends with 0, and so does kavlist's help (its usage text, on standard
// output). kavlin's help is for the caller to show.
void parse_command_line(int argc, char** argv, CommandLine& cl, CommandSyntax syntax = CommandSyntax::kavlin);
