#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/char_class.h"
#include "base/fault.h"

struct Profile;

// The LaTeX command table: each entry is the number of braced arguments the
// command takes (one digit) followed by its name. "1begin" and "1end" always
// come first, then the lines of kavtex.cfg in file order. Beside it, what is
// verbatim: environments whose body, and commands whose argument, is skipped
// as it stands, and the characters that delimit short verbatim text.
struct TexCommands {
  std::vector<std::string> entries{"1begin", "1end"};
  // Each name's first entry by a hash of the name (index_tex_commands); a
  // table that has grown since it was indexed is searched entry by entry.
  std::vector<std::int16_t> index;
  std::size_t indexed = 0;
  std::vector<std::string> verbatim_environments{"verbatim", "verbatim*", "Verbatim", "lstlisting", "minted", "comment"};
  std::vector<std::string> verbatim_commands;
  std::string short_verb;
};

constexpr int MAX_KAVTEX_ENTRIES = 255;
constexpr int SHORT_VERB_MAX = 8;

// Reads kavtex.cfg (already located) into the table; a file that cannot be
// opened, a malformed line or one entry too many is a fault, numbering entries from the file's first, named as
// the program names them. Besides
// the digit entries a line may name what is verbatim, written as in LaTeX:
// \begin{NAME} an environment, \NAME a command whose argument is verbatim,
// \MakeShortVerb{\C} a character that delimits short verbatim text.
[[nodiscard]] std::optional<Fault> read_kavtex_cfg(const Profile& p, TexCommands& commands, const std::string& path);

// Indexes the entries as they now stand; reading kavtex.cfg does it.
void index_tex_commands(TexCommands& commands);

// The entry for a command name (exact, case-sensitive), or null.
const std::string* find_tex_command(const TexCommands& commands, const char* name, int len);

// The length of the command name at p (just after its backslash): its
// letters and at signs, which the names of LaTeX's internals hold
// (\@ifstar, \c@page), up to 40; 0 for a command of one other character.
inline int command_name_length(const char* p) {
  int n = 0;
  while (n < 40 && (is_ascii_letter(static_cast<unsigned char>(p[n])) || p[n] == '@')) ++n;
  return n;
}

bool is_verbatim_environment(const TexCommands& commands, const char* name);
bool is_verbatim_command(const TexCommands& commands, const char* name, int len);
