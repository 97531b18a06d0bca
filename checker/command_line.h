#pragma once

#include <optional>
#include <string>

#include "base/encoding.h"

#include "config/kavlin_cfg.h"

// What the checker's command line says.
struct CommandLine {
  std::string input;  // the file to check; "-" is standard input (kavlist)
  bool help_requested = false;
  CfgOverrides overrides;  // -bd, -ud, -len, -math, -percent, -rank
  std::string fd_name;
  bool file_dic_given = false;
  bool t_on = false, t_off = false;
  std::optional<Encoding> encoding;  // -enc; otherwise decided on the input
};

constexpr int MAX_NAME = 80;
constexpr int MAX_ARGUMENTS = 14;

extern const char* const USAGE_TEXT;

// Fills `cl` from argv, or prints the usage text and ends with status 2.
// With `stdin_allowed`, a last argument "-" names standard input.
void parse_command_line(int argc, char** argv, CommandLine& cl, bool stdin_allowed = false);
