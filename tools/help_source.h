#pragma once

#include <string>
#include <vector>

// Help sources: plain UTF-8 text files, any number of topics each.
//
//   @# a comment line
//   @topic 10 The action panel      (the number, then an optional title)
//   text lines, {1 emphasised} and {2 emphasised otherwise}
//   @@ a text line that begins with an at sign ("@ a text line ...")
//
// A topic's lines run to the next @topic or the end of the file; blanks at
// the ends of lines and blank lines at the end of a topic are dropped.

struct HelpText {
  int number = 0;
  std::vector<std::string> lines;  // as stored: code page 437, markers 18 and 19
  std::string file;                // where it was written, for messages
  int line = 0;
};

// Problems, each "file:line: message".
using HelpErrors = std::vector<std::string>;

inline constexpr int HELP_MAX_TOPIC = 65535;

// The topics of one source file, in the order written.
std::vector<HelpText> parse_help_source(const std::string& file, const std::string& text, HelpErrors& errors);

// Sorts the topics of all sources by number; a number used twice, or no
// topic at all, is an error.
void sort_help_topics(std::vector<HelpText>& topics, HelpErrors& errors);
