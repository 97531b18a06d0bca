#pragma once

#include <string>
#include <vector>

#include "screen/help_file.h"
#include "tools/help_compile.h"
#include "tools/help_source.h"

// Seek positions for the help file compiled from topics and written at path.
// Each starts at the byte of the header line of the first topic it serves
// and moves back until the programs' own lookup, run on the file, finds
// every topic it serves there. An entry that serves no topic aims at the
// next topic of the file, or at the start of the text when there is none.
HelpSeek find_help_seek(const std::string& path, const std::vector<HelpText>& topics, const CompiledHelp& compiled);

// Every topic looked up as each program does; "" or the first that is not
// found as written.
std::string check_help_seek(const std::string& path, const std::vector<HelpText>& topics, const HelpSeek& seek);
