#pragma once

#include <string>

#include "scan/tex_scan.h"

// How a LaTeX document defines its own commands (\newcommand, \def,
// \NewDocumentCommand, \let and their kin), read so that a command whose
// body puts an argument into code has that argument skipped where it is
// used (TexDefinitions). A definition is code as a whole: its header (the
// name, the number and default of the parameters, an argument
// specification, a \def's parameter text) and its body are skipped, the
// body on into the lines it runs into, up to a blank line.

enum class DefiningSyntax : std::uint8_t {
  newcommand,            // \newcommand*{\name}[n][default]{body}
  document_command,      // \NewDocumentCommand{\name}{spec}{body}
  def,                   // \def\name#1#2{body}
  let,                   // \let\name=\other
  copy,                  // \NewCommandCopy{\name}{\other}
  environment,           // \newenvironment*{name}[n][default]{begin}{end}
  document_environment,  // \NewDocumentEnvironment{name}{spec}{begin}{end}
};

struct Defining {
  const char* name;
  DefiningSyntax syntax;
  bool learns = true;    // the environments and \CheckCommand define no command
  bool provide = false;  // a definition the document made already stays
};

// The defining command of that name, or null.
const Defining* defining_command(const char* name, int len);

// The definition whose defining command's name ends at line[pos]: passed
// over, the lines its body runs into with it (which replace `line`), and
// learned.
void read_definition(ScanContext& sc, WordScan& w, std::string& line, int& pos, TexState& state, const Defining& d);

// What a command does with its arguments where a definition uses it:
// typewriter and verbatim text, the commands of kavtex.cfg and those the
// document defined before.
ArgumentUse argument_use(const ScanContext& sc, const TexState& state, const char* name, int len);
