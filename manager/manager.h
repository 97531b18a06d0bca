#pragma once

#include <optional>
#include <string>

#include "base/directories.h"
#include "base/encoding.h"
#include "base/profile.h"
#include "config/kavlin_cfg.h"
#include "dict/table.h"
#include "scan/tex_commands.h"
#include "screen/menu.h"
#include "screen/video.h"
#include "screen/work_area.h"

// What the manager's command line sets.
struct ManagerOptions {
  CfgOverrides overrides;  // -len, -math, -percent
  bool t_on = false, t_off = false;
  std::optional<Format> format;      // -mode: Read takes every file so; else by its name
  std::optional<Encoding> encoding;  // -enc: Read and Delete Words take every file so; else decided per file
};

// The dictionary manager's state; one per program, with the manager's profile.
struct Manager {
  Video v{vocabox_profile};
  WorkArea work;
  MenuBar bar;
  DictTable dict{vocabox_profile};  // CHANGED_USER and CHANGED_BASE say what is unsaved
  Directories dirs;
  Config cfg;
  TexCommands commands;
  ManagerOptions options;
  // What the file boxes offer; each follows the user's last answer.
  std::string base_name, user_name;
  int exit_choice = 0;  // the exit dialog's last choice
};
