#include "manager/startup.h"

#include <sys/stat.h>

#include "base/error.h"
#include "base/file_helpers.h"
#include "manager/command_line.h"
#include "manager/menus.h"


namespace {

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string in_dir(const std::string& dir, const std::string& name) {
  return !name.empty() && name[0] == '/' ? name : dir + name;
}

}  // namespace

void prepare_manager(Manager& m, int argc, char** argv) {
  parse_manager_command_line(argc, argv, m.options);
  if (auto f = set_up_directories(m.dirs)) raise_fault(*f);
  if (auto f = read_kavlin_cfg(vocabox_profile, m.dirs, m.options.overrides, m.cfg)) raise_fault(*f);
  std::string kavtex;
  if (auto f = locate_file(m.dirs, "kavtex.cfg", LOCATE_READ, kavtex)) raise_fault(*f);
  if (auto f = read_kavtex_cfg(vocabox_profile, m.commands, kavtex)) raise_fault(*f);
  // The user's own files are in home_dir. A base dictionary that is not
  // there may be the shared one of the program directory, where the checker
  // would find it too.
  m.user_name = in_dir(m.dirs.home_dir, m.cfg.user_dic_name);
  m.base_name = in_dir(m.dirs.home_dir, m.cfg.base_dic_name);
  std::string shared = in_dir(m.dirs.program_dir, m.cfg.base_dic_name);
  if (!exists(m.base_name) && m.dirs.network_mode && exists(shared)) m.base_name = shared;
}

void start_manager_screen(Manager& m, const Backend& backend) {
  m.v.backend = backend;
  m.v.display_kind = m.cfg.DisplayKind;
  m.v.video_card = m.cfg.VideoCard;
  m.v.explode_delay = m.cfg.explode_delay;
  zvideo_init(m.v);
  work_reset(m.work, m.v.roles[ROLE_WORK].fg);
  menu_setup(m.v, m.bar, manager_menus());
  zflush(m.v);
}
