#pragma once

#include <string>
#include <vector>

#include "tools/help_source.h"

// A help file built from sorted topics.
struct CompiledHelp {
  std::string bytes;              // the whole file
  long data_start = 0;            // first byte of the bit stream
  std::vector<long> header_bit;   // per topic, where its header line starts in the stream
};

// The decoded text: per topic "%<topic>%<lines>" and its lines, each line
// ended by CR; header_at gets where each header line starts.
std::string decoded_help_text(const std::vector<HelpText>& topics, std::vector<std::size_t>* header_at = nullptr);

CompiledHelp compile_help(const std::vector<HelpText>& topics);
