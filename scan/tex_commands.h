#pragma once

#include <string>
#include <vector>

struct Profile;

// The LaTeX command table: each entry is the number of braced arguments the
// command takes (one digit) followed by its name. "1begin" and "1end" always
// come first, then the lines of kavtex.cfg in file order.
struct TexCommands {
  std::vector<std::string> entries{"1begin", "1end"};
};

constexpr int MAX_KAVTEX_ENTRIES = 32;

// Reads kavtex.cfg (already located) into the table; a malformed line or a
// 33rd entry is fatal, numbering entries from the file's first, named as
// the program names them.
void read_kavtex_cfg(const Profile& p, TexCommands& commands, const std::string& path);

// The entry for a command name (exact, case-sensitive), or null.
const std::string* find_tex_command(const TexCommands& commands, const char* name, int len);
