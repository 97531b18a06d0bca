#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/directories.h"
#include "base/fault.h"
#include "base/profile.h"
#include "scan/format.h"
#include "word/scan_settings.h"

constexpr int DISPLAY_KIND_MON = 2;

// The settings of kavlin.cfg. Entries the program's profile ignores leave
// their fields as they are.
struct Config {
  int KeyboardKind = 0;   // 0 AT, 1 XT
  int VideoCard = 0;      // 0 VGA, 1 EGA, 2 CGA, 3 Her
  int DisplayKind = 0;    // 0 Enh, 1 Sta, 2 Mon, 3 Lap
  int explode_delay = 0;  // milliseconds, 0..99
  std::string file_patterns;          // vocabox: default of the directory listing
  std::vector<std::string> patterns;  // vocabox: file_patterns split, each legal
  bool backup = true;                 // kavlin: keep a ".bak" copy
  int tab_width = 8;                  // kavlin: 0..16
  bool numbering = true;              // kavlin: number the candidates
  bool ranked = true;                 // kavlin: the likeliest candidates first, else the one-edit list in byte order
  std::string base_dic_name, user_dic_name;
  Format unnamed_format = Format::text;  // of a file whose name implies no format
  ScanSettings scan;  // min_len, math_ignore, percent_ignore; tex_mode is not in the file
};

// Command-line options that take precedence over the file. On wins over off.
struct CfgOverrides {
  bool len_given = false;
  int min_len = 2;
  bool math_on = false, math_off = false;
  bool percent_on = false, percent_off = false;
  bool rank_on = false, rank_off = false;  // kavlin: -rank
  bool bd_given = false, ud_given = false;  // kavlin: -bd and -ud
  std::string bd_name, ud_name;
};

// Finds kavlin.cfg with the read-only search and reads it into cfg. With
// NO_COLOR set (and not empty) the display is monochrome, whatever the file
// says. A fault as load_kavlin_cfg's, or when there is no kavlin.cfg.
[[nodiscard]] std::optional<Fault> read_kavlin_cfg(const Profile& p, const Directories& dirs,
                                                   const CfgOverrides& overrides, Config& cfg);

// Reads the configuration file at `path` into cfg; a fault when it cannot be
// opened or an entry is wrong.
[[nodiscard]] std::optional<Fault> load_kavlin_cfg(const Profile& p, const std::string& path,
                                                   const CfgOverrides& overrides, Config& cfg);
