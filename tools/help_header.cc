#include "tools/help_header.h"

namespace {

std::string list(const std::array<long, 10>& positions) {
  std::string s = "{{";
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (i) s += ", ";
    s += std::to_string(positions[i]);
  }
  return s + "}}";
}

}  // namespace

std::string help_seek_header(const HelpSeek& seek, std::size_t file_size) {
  std::string h = "// Made by helpc together with kavlin.hlp (";
  h += std::to_string(file_size);
  h += " bytes); do not edit.\n"
       "#pragma once\n\n"
       "#include \"screen/help_file.h\"\n\n"
       "// Per topic of HELP_SEEK_TOPICS: ";
  for (int topic : HELP_SEEK_TOPICS) {
    h += std::to_string(topic);
    h += topic == HELP_SEEK_TOPICS.back() ? ".\n" : " ";
  }
  h += "inline constexpr HelpSeek HELP_SEEK = {\n    ";
  h += list(seek.vocabox);
  h += ",  // vocabox\n    ";
  h += list(seek.kavlin);
  h += ",  // kavlin\n    ";
  h += std::to_string(seek.vocabox_low_start);
  h += ",  // vocabox, topics below the first\n};\n";
  return h;
}
