#pragma once

#include <string>

#include "screen/help_file.h"

// The C++ header that gives the programs the seek positions of the help
// file built with it, as the constant HELP_SEEK.
std::string help_seek_header(const HelpSeek& seek, std::size_t file_size);
