#include "scan/tex_commands.h"

#include <cstdio>
#include <cstring>

#include "base/char_class.h"
#include "base/profile.h"

namespace {

bool is_cut_char(char c) { return c == '%' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool is_letter(char c) { return is_ascii_letter(static_cast<unsigned char>(c)); }

Fault corrupt(const Profile& p, const std::string& path, int entry) {
  return fault("\"%s\" corrupt at %s %d.", path.c_str(), p.config.corrupt_at, entry);
}

bool is_digit_entry(const char* line, std::size_t len) {
  return len >= 2 && line[0] >= '0' && line[0] <= '9' && is_letter(line[1]);
}

// A line naming what is verbatim, written as in LaTeX: \begin{NAME},
// \MakeShortVerb{\C} or \NAME. False when it is none of them.
bool take_verbatim_entry(TexCommands& commands, const std::string& line) {
  const std::string begin = "\\begin{", short_verb = "\\MakeShortVerb{\\";
  if (line.compare(0, begin.size(), begin) == 0) {
    std::string name = line.substr(begin.size(), line.size() - begin.size() - 1);
    if (line.back() != '}' || name.empty() || name.size() > 40 || name.find_first_of("{}\\") != std::string::npos)
      return false;
    commands.verbatim_environments.push_back(name);
    return true;
  }
  if (line.compare(0, short_verb.size(), short_verb) == 0) {
    if (line.size() != short_verb.size() + 2 || line.back() != '}') return false;
    char c = line[short_verb.size()];
    if (is_letter(c) || commands.short_verb.size() >= SHORT_VERB_MAX) return false;
    if (commands.short_verb.find(c) == std::string::npos) commands.short_verb += c;
    return true;
  }
  if (line.size() < 2 || line.size() > 41 || line[0] != '\\') return false;
  for (std::size_t i = 1; i < line.size(); ++i)
    if (!is_letter(line[i])) return false;
  commands.verbatim_commands.push_back(line.substr(1));
  return true;
}

constexpr std::size_t INDEX_SLOTS = 1024;  // four times the most entries a file may hold

std::size_t name_hash(const char* name, int len) {
  std::uint32_t h = 2166136261u;
  for (int i = 0; i < len; ++i) h = (h ^ static_cast<unsigned char>(name[i])) * 16777619u;
  return h & (INDEX_SLOTS - 1);
}

bool names(const std::string& entry, const char* name, int len) {
  return static_cast<int>(entry.size()) == len + 1 && std::memcmp(entry.data() + 1, name, len) == 0;
}

}  // namespace

void index_tex_commands(TexCommands& commands) {
  commands.index.assign(INDEX_SLOTS, -1);
  commands.indexed = 0;
  if (commands.entries.size() > INDEX_SLOTS / 2) return;
  for (std::size_t i = 0; i < commands.entries.size(); ++i) {
    const std::string& e = commands.entries[i];
    const int len = static_cast<int>(e.size()) - 1;
    std::size_t h = name_hash(e.data() + 1, len);
    while (commands.index[h] >= 0 && !names(commands.entries[commands.index[h]], e.data() + 1, len))
      h = (h + 1) & (INDEX_SLOTS - 1);
    if (commands.index[h] < 0) commands.index[h] = static_cast<std::int16_t>(i);  // else an earlier entry answers
  }
  commands.indexed = commands.entries.size();
}

std::optional<Fault> read_kavtex_cfg(const Profile& p, TexCommands& commands, const std::string& path) {
  commands = TexCommands{};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return fault("Can't open \"%s\".", path.c_str());
  char line[81];
  int taken = 0;
  while (std::fgets(line, sizeof line, f)) {  // 80 characters of each line count
    if (!std::strchr(line, '\n'))  // the rest of a longer line is dropped
      for (int c = std::fgetc(f); c != EOF && c != '\n'; c = std::fgetc(f)) {}
    std::size_t len = 0;
    while (line[len] && !is_cut_char(line[len])) ++len;
    if (len == 0) continue;
    line[len] = 0;
    bool ok = taken < MAX_KAVTEX_ENTRIES;
    if (ok && is_digit_entry(line, len))
      commands.entries.emplace_back(line);
    else if (ok)
      ok = line[0] == '\\' && take_verbatim_entry(commands, line);
    if (!ok) {
      std::fclose(f);
      return corrupt(p, path, taken + 1);
    }
    ++taken;
  }
  std::fclose(f);
  index_tex_commands(commands);
  return std::nullopt;
}

const std::string* find_tex_command(const TexCommands& commands, const char* name, int len) {
  if (commands.indexed != commands.entries.size() || commands.index.empty()) {
    for (const auto& e : commands.entries)
      if (names(e, name, len)) return &e;
    return nullptr;
  }
  for (std::size_t h = name_hash(name, len);; h = (h + 1) & (INDEX_SLOTS - 1)) {
    const int i = commands.index[h];
    if (i < 0) return nullptr;
    if (names(commands.entries[i], name, len)) return &commands.entries[i];
  }
}

bool is_verbatim_environment(const TexCommands& commands, const char* name) {
  for (const auto& e : commands.verbatim_environments)
    if (e == name) return true;
  return false;
}

bool is_verbatim_command(const TexCommands& commands, const char* name, int len) {
  for (const auto& c : commands.verbatim_commands)
    if (static_cast<int>(c.size()) == len && std::memcmp(c.data(), name, len) == 0) return true;
  return false;
}
