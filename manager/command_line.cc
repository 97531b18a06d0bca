#include "manager/command_line.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/version.h"
#include "config/options.h"
#include "platform/exit.h"

const char* const MANAGER_USAGE =
    "Usage: vocabox [-options...]\n"
    "         option = -len n    (2 <= n <= 9)\n"
    "                  -mode text|tex|md|html|xml|man|mail|commit|\n"
    "                        c|js|css|python|sh|perl|ruby|script\n"
    "                  -t[+-]    (-t: -mode tex)\n"
    "                  -math[+-]\n"
    "                  -percent[+-]\n"
    "                  -enc utf8|cp437|latin1       or\n"
    "       vocabox -h, --help or --version\n"
    "         to read this text or see which version this is.\n";

namespace {

constexpr int MAX_ARGUMENTS = 9;  // every option once, -len, -mode and -enc with their values

[[noreturn]] void wrong(const std::string& what) { wrong_command_line("vocabox", what); }

void check(const std::string& what) {
  if (!what.empty()) wrong(what);
}

[[noreturn]] void usage() {
  std::fputs(MANAGER_USAGE, stdout);
  program_exit(0);
}

// The value after a[i], which must be there.
const char* value_after(char** a, int& i, int n) {
  if (i + 1 >= n) wrong(missing_value(a[i]));
  return a[++i];
}

}  // namespace

void parse_manager_command_line(int argc, char** argv, ManagerOptions& o) {
  int n = argc - 1;
  char** a = argv + 1;
  if (n == 1 && std::strcmp(a[0], "?") == 0) usage();
  if (n > MAX_ARGUMENTS)
    wrong(std::to_string(n) + " arguments: at most " + std::to_string(MAX_ARGUMENTS) + ", every option once");
  for (int i = 0; i < n; ++i) {
    if (std::strcmp(a[i], "--help") == 0 || strcasecmp(a[i], "-h") == 0) usage();
    if (std::strcmp(a[i], "--version") == 0) {
      print_version("vocabox");
      program_exit(0);
    }
    if (a[i][0] != '-' && a[i][0] != '/')
      wrong(std::string("\"") + a[i] + "\": vocabox takes no file names (its menus ask for them)");
    const char* rest = a[i] + 1;
    bool on = false;
    if (strcasecmp(rest, "enc") == 0) {
      Encoding e;
      check(take_encoding(value_after(a, i, n), e));
      o.encoding = e;
    } else if (strcasecmp(rest, "len") == 0) {
      check(take_min_len(value_after(a, i, n), o.overrides.min_len));
      o.overrides.len_given = true;
    } else if (strcasecmp(rest, "mode") == 0) {
      Format f;
      check(take_format(value_after(a, i, n), f));
      o.format = f;
    } else if (parse_switch(rest, "math", on)) {
      (on ? o.overrides.math_on : o.overrides.math_off) = true;
    } else if (parse_switch(rest, "percent", on)) {
      (on ? o.overrides.percent_on : o.overrides.percent_off) = true;
    } else if (parse_switch(rest, "t", on)) {
      (on ? o.t_on : o.t_off) = true;
    } else {
      wrong(std::string("unknown option ") + a[i]);
    }
  }
}
