#include "base/directories.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "base/path_helpers.h"

namespace {

// home_dir had a fixed 80-character buffer; a longer KAVLIN_DIR is refused
// rather than cut, so files never land in a truncated directory.
constexpr std::size_t MAX_KAVLIN_DIR = 80;

// Where an installed copy keeps its data, seen from the programs' folder;
// the build sets it from its install directories.
#ifndef KAVLIN_DATA_FROM_BIN
#define KAVLIN_DATA_FROM_BIN "../share/kavlin"
#endif

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string with_slash(std::string dir) {
  if (dir.empty()) return "./";
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::string find_program_dir(const std::string& exe_dir) {
  std::string dir = with_slash(exe_dir);
  if (exists(dir + "kavlin.cfg")) return dir;
  std::string installed = dir + KAVLIN_DATA_FROM_BIN "/";
  if (!exists(installed + "kavlin.cfg")) return dir;
  return lexically_normal(installed);
}

// DOS drops a variable set to nothing, so an empty value counts as unset.
const char* env_value(const EnvLookup& env, const char* name) {
  const char* value = env(name);
  return value && *value ? value : nullptr;
}

std::optional<Fault> find_user_home_dir(const EnvLookup& env, std::string& home) {
  if (const char* dir = env_value(env, "KAVLIN_DIR")) {
    home = with_slash(dir);
    if (home.size() > MAX_KAVLIN_DIR)
      return fault("KAVLIN_DIR \"%s\" is too long (at most %zu characters with the final '/').", dir, MAX_KAVLIN_DIR);
    return std::nullopt;
  }
  const char* dir = env_value(env, "HOME");
  if (!dir) return fault("No home directory for the user's files: set KAVLIN_DIR or HOME.");
  home = with_slash(dir);
  return std::nullopt;
}

}  // namespace

std::optional<Fault> set_up_directories(const std::string& exe_dir, const EnvLookup& env, Directories& dirs) {
  dirs = Directories{};
  dirs.program_dir = find_program_dir(exe_dir);
  dirs.network_mode = exists(dirs.program_dir + "NETWORK");
  if (dirs.network_mode) return find_user_home_dir(env, dirs.home_dir);
  dirs.home_dir = dirs.program_dir;
  return std::nullopt;
}

// Read with readlink rather than std::filesystem, whose path and locale code
// would make up half of each program and be mapped in at every start.
std::optional<Fault> set_up_directories(Directories& dirs) {
  char exe[PATH_MAX];  // the kernel gives no longer path
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n < 0) return fault("Can't find the program's directory (/proc/self/exe: %s).", std::strerror(errno));
  exe[n] = 0;
  return set_up_directories(folder_of(exe), [](const char* name) { return std::getenv(name); }, dirs);
}
