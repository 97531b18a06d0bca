#include "scan/tex_commands.h"

#include <cstdio>
#include <cstring>

#include "base/char_class.h"
#include "base/error.h"
#include "base/profile.h"

namespace {

bool is_cut_char(char c) { return c == '%' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

[[noreturn]] void corrupt(const Profile& p, const std::string& path, int entry) {
  zerror("\"%s\" corrupt at %s %d.", path.c_str(), p.corrupt_at, entry);
}

}  // namespace

void read_kavtex_cfg(const Profile& p, TexCommands& commands, const std::string& path) {
  commands.entries = {"1begin", "1end"};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) zerror("Can't open \"%s\".", path.c_str());
  char line[81];
  int taken = 0;
  while (std::fgets(line, sizeof line, f)) {  // 80 characters at a time
    std::size_t len = 0;
    while (line[len] && !is_cut_char(line[len])) ++len;
    if (len == 0) continue;
    line[len] = 0;
    bool ok = len >= 2 && line[0] >= '0' && line[0] <= '9' && is_ascii_letter(static_cast<unsigned char>(line[1]));
    if (!ok || taken >= MAX_KAVTEX_ENTRIES) {
      std::fclose(f);
      corrupt(p, path, taken + 1);
    }
    commands.entries.emplace_back(line);
    ++taken;
  }
  std::fclose(f);
}

const std::string* find_tex_command(const TexCommands& commands, const char* name, int len) {
  for (const auto& e : commands.entries)
    if (static_cast<int>(e.size()) == len + 1 && std::memcmp(e.data() + 1, name, len) == 0) return &e;
  return nullptr;
}
