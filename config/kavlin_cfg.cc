#include "config/kavlin_cfg.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "base/char_class.h"
#include "base/file_helpers.h"
#include "base/parse0.h"
#include "base/pattern.h"
#include "base/profile.h"
#include "base/str2int.h"
#include "base/white_space.h"
#include "platform/colour_env.h"

namespace {

constexpr int ENTRY_COUNT = 13;
constexpr int OPTIONAL_ENTRIES = 2;  // may follow the thirteen; older files lack them
constexpr int LINE_CHARS = 80;  // a longer line is read as further lines
constexpr int PATTERNS_ENTRY = 5;

// Keywords match the entry's first characters in any case: "vga", "VGAcard".
bool starts_with_keyword(std::string_view entry, std::string_view keyword) {
  if (entry.size() < keyword.size()) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (ascii_lower(static_cast<unsigned char>(entry[i])) != ascii_lower(static_cast<unsigned char>(keyword[i])))
      return false;
  return true;
}

// Stores the position of the first keyword that matches, so the order of each list must agree with
// the numbering in Config: "EGA" gives VideoCard 1. Without a match, out keeps its value.
bool set_choice(std::string_view entry, std::initializer_list<std::string_view> keywords, int& out) {
  int index = 0;
  for (std::string_view keyword : keywords) {
    if (starts_with_keyword(entry, keyword)) {
      out = index;
      return true;
    }
    ++index;
  }
  return false;
}

// The `on` word stands at index 0, so "NoB" gives choice 1 and a false flag.
bool set_flag(std::string_view entry, std::string_view on, std::string_view off, bool& flag) {
  int choice = 0;
  if (!set_choice(entry, {on, off}, choice)) return false;
  flag = choice == 0;
  return true;
}

// A number of at most three characters, as in "99" or "10ms".
bool set_small_number(std::string_view entry, int low, int high, int& out) {
  int value = str2int(entry, 3);
  if (value < low || value > high) return false;
  out = value;
  return true;
}

// The checker reads the whole entry as a number; the manager only its first digit.
bool set_min_len(const Profile& p, std::string_view entry, int& min_len) {
  int value = p.config.whole_min_len ? str2int(entry, -1) : entry[0] - '0';
  if (value < 2 || value > 9) return false;
  min_len = value;
  return true;
}

// With neither option given, the file's value stays.
void apply_override(bool on, bool off, bool& flag) {
  if (on) flag = true;
  else if (off) flag = false;
}

// The one entry that may hold blanks: the line up to a '%', trailing white
// space removed. An illegal pattern is named in a fault of its own.
std::optional<Fault> set_patterns(std::string_view line, Config& cfg) {
  line = line.substr(0, line.find('%'));
  while (!line.empty() && is_white_space(line.back())) line.remove_suffix(1);
  std::vector<std::string> patterns;
  if (auto f = parse0(line, patterns)) return f;
  for (const std::string& p : patterns)
    if (!pattern_ok(p)) return fault("The expression \"%s\" in \"kavlin.cfg\" is illegal.", p.c_str());
  cfg.file_patterns = line;
  cfg.patterns = std::move(patterns);
  return std::nullopt;
}

bool apply_entry(const Profile& p, int number, std::string_view entry, const CfgOverrides& ov, Config& cfg) {
  const bool checker = p.config.checker_config_entries;
  switch (number) {
    case 1: return set_choice(entry, {"AT", "XT"}, cfg.KeyboardKind);
    case 2: return set_choice(entry, {"VGA", "EGA", "CGA", "Her"}, cfg.VideoCard);
    case 3: return set_choice(entry, {"Enh", "Sta", "Mon", "Lap"}, cfg.DisplayKind);
    case 4: return set_small_number(entry, 0, 99, cfg.explode_delay);
    case PATTERNS_ENTRY: return true;  // take_entry
    case 6:
      if (!set_flag(entry, "MathIg", "MathNo", cfg.scan.math_ignore)) return false;
      apply_override(ov.math_on, ov.math_off, cfg.scan.math_ignore);
      return true;
    case 7: return !checker || set_flag(entry, "Bac", "NoB", cfg.backup);
    case 8: return !checker || set_small_number(entry, 0, 16, cfg.tab_width);
    case 9: return !checker || set_flag(entry, "Num", "NoN", cfg.numbering);
    case 10:
      if (!set_flag(entry, "pIg", "pNo", cfg.scan.percent_ignore)) return false;
      apply_override(ov.percent_on, ov.percent_off, cfg.scan.percent_ignore);
      return true;
    case 11: return ov.len_given || set_min_len(p, entry, cfg.scan.min_len);
    case 12:
      if (!ov.bd_given) cfg.base_dic_name = entry;
      return true;
    case 13:
      if (!ov.ud_given) cfg.user_dic_name = entry;
      return true;
    case 14:  // optional, and once the place of anything that followed: not Rank or Byte, it is passed over
      if (checker) set_flag(entry, "Rank", "Byte", cfg.ranked);
      return true;
    case 15: {  // optional; passed over when it names no format (the rest of an older file's long line 14)
      // A format's name as -mode takes it; else, as the first files had
      // them, the first letters of one of theirs.
      Format named;
      int f = 0;
      constexpr Format FORMATS[] = {Format::text, Format::latex, Format::markdown, Format::html, Format::xml};
      if (parse_format(entry, named)) cfg.unnamed_format = named;
      else if (set_choice(entry, {"Text", "LaTeX", "Markdown", "HTML", "XML"}, f)) cfg.unnamed_format = FORMATS[f];
      return true;
    }
  }
  return true;
}

Fault corrupt(const Profile& p, const std::string& path, int number) {
  return fault("\"%s\" corrupt at %s %d.", path.c_str(), p.config.corrupt_at, number);
}

// Entry `number` into cfg, or why not.
std::optional<Fault> take_entry(const Profile& p, const std::string& path, int number, std::string_view entry,
                                std::string_view line, const CfgOverrides& ov, Config& cfg) {
  if (number == PATTERNS_ENTRY && !p.config.checker_config_entries) return set_patterns(line, cfg);
  if (!apply_entry(p, number, entry, ov, cfg)) return corrupt(p, path, number);
  return std::nullopt;
}

// "VGA % card" gives "VGA"; a line that starts with white space or '%' gives an empty entry. The
// result points into the line's buffer, so it holds only until the next line is read.
std::string_view cut_entry(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && line[end] != '%' && !is_white_space(line[end])) ++end;
  return line.substr(0, end);
}

}  // namespace

std::optional<Fault> load_kavlin_cfg(const Profile& p, const std::string& path, const CfgOverrides& overrides,
                                     Config& cfg) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"), std::fclose);
  if (!file) return fault("Can't open \"%s\".", path.c_str());
  if (overrides.len_given) cfg.scan.min_len = overrides.min_len;
  if (overrides.bd_given) cfg.base_dic_name = overrides.bd_name;
  if (overrides.ud_given) cfg.user_dic_name = overrides.ud_name;

  char buf[LINE_CHARS + 1];
  int entries = 0;
  while (entries < ENTRY_COUNT + OPTIONAL_ENTRIES && std::fgets(buf, sizeof buf, file.get())) {
    std::string_view line(buf);
    std::string_view entry = cut_entry(line);
    if (entry.empty()) continue;
    ++entries;
    if (auto f = take_entry(p, path, entries, entry, line, overrides, cfg)) return f;
  }
  if (entries < ENTRY_COUNT) return corrupt(p, path, entries + 1);
  apply_override(overrides.rank_on, overrides.rank_off, cfg.ranked);
  return std::nullopt;
}

std::optional<Fault> read_kavlin_cfg(const Profile& p, const Directories& dirs, const CfgOverrides& overrides,
                                     Config& cfg) {
  std::string path;
  if (auto f = locate_file(dirs, "kavlin.cfg", LOCATE_READ, path)) return f;
  if (auto f = load_kavlin_cfg(p, path, overrides, cfg)) return f;
  if (no_colour_wanted()) cfg.DisplayKind = DISPLAY_KIND_MON;  // the user's word over the file's
  return std::nullopt;
}
