#include "manager/command_line.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/char_class.h"
#include "base/version.h"
#include "config/options.h"
#include "platform/exit.h"

const char* const MANAGER_USAGE =
    "\nUsage: vocabox [-options...]\n"
    "         option = -len n    (2 <= n <= 9)\n"
    "                  -mode text|tex|md|html|xml\n"
    "                  -t[+-]    (-t: -mode tex)\n"
    "                  -math[+-]\n"
    "                  -percent[+-]\n"
    "                  -enc utf8|cp437|latin1       or\n"
    "       vocabox -h, --help or --version\n"
    "         to read this text or see which version this is.\n";

namespace {

constexpr int MAX_ARGUMENTS = 9;  // every option once, -len, -mode and -enc with their values

// Asked for, on standard output; after a mistake, on standard error.
[[noreturn]] void usage(int status) {
  std::fputs(MANAGER_USAGE, status == 0 ? stdout : stderr);
  program_exit(status);
}

}  // namespace

void parse_manager_command_line(int argc, char** argv, ManagerOptions& o) {
  int n = argc - 1;
  char** a = argv + 1;
  if (n == 1 && std::strcmp(a[0], "?") == 0) usage(0);
  if (n > MAX_ARGUMENTS) usage(2);
  for (int i = 0; i < n; ++i) {
    if (std::strcmp(a[i], "--help") == 0 || strcasecmp(a[i], "-h") == 0) usage(0);
    if (std::strcmp(a[i], "--version") == 0) {
      print_version("vocabox");
      program_exit(0);
    }
    if (a[i][0] != '-' && a[i][0] != '/') usage(2);  // the manager names no files on its command line
    const char* rest = a[i] + 1;
    bool on = false;
    switch (ascii_lower(static_cast<unsigned char>(rest[0]))) {
      case 'e': {
        Encoding e;
        if (strcasecmp(rest, "enc") != 0 || i + 1 >= n || !parse_encoding(a[++i], e)) usage(2);
        o.encoding = e;
        break;
      }
      case 'l':
        if (strcasecmp(rest, "len") != 0 || i + 1 >= n) usage(2);
        if (!parse_min_len(a[++i], o.overrides.min_len)) usage(2);
        o.overrides.len_given = true;
        break;
      case 'm':
        if (strcasecmp(rest, "mode") == 0) {
          Format f;
          if (i + 1 >= n || !parse_format(a[++i], f)) usage(2);
          o.format = f;
          break;
        }
        if (!parse_switch(rest, "math", on)) usage(2);
        (on ? o.overrides.math_on : o.overrides.math_off) = true;
        break;
      case 'p':
        if (!parse_switch(rest, "percent", on)) usage(2);
        (on ? o.overrides.percent_on : o.overrides.percent_off) = true;
        break;
      case 't':
        if (!parse_switch(rest, "t", on)) usage(2);
        (on ? o.t_on : o.t_off) = true;
        break;
      default:
        usage(2);
    }
  }
}
