#include "checker/command_line.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/char_class.h"
#include "config/options.h"
#include "platform/exit.h"

const char* const USAGE_TEXT =
    "\nUsage: kavlin [-options...] <filename>\n"
    "         to spell check <filename>, where\n"
    "         option = -bd <base dictionary name>\n"
    "                  -ud <user dictionary name>\n"
    "                  -fd <file dictionary name>\n"
    "                  -len n    (2 <= n <= 9)\n"
    "                  -t[+-]\n"
    "                  -math[+-]\n"
    "                  -percent[+-]\n"
    "                  -enc utf8|cp437|latin1       or\n"
    "       kavlin ?\n"
    "         to read the help screen.\n";

namespace {

[[noreturn]] void usage() {
  std::fputs(USAGE_TEXT, stdout);
  program_exit(2);
}

// Only '-': with '/' as the path separator, "/x" is an absolute path.
bool is_option(const char* a) { return a[0] == '-'; }

// Names the buffers of 80 characters cannot hold are refused, not cut.
std::string name_value(const char* v) {
  if (std::strlen(v) > MAX_NAME) {
    std::printf("\nThe name \"%s\" is longer than %d characters.\n", v, MAX_NAME);
    usage();
  }
  return v;
}

}  // namespace

void parse_command_line(int argc, char** argv, CommandLine& cl, bool stdin_allowed) {
  int n = argc - 1;
  char** a = argv + 1;
  if (n == 1 && std::strcmp(a[0], "?") == 0) {
    cl.help_requested = true;
    return;
  }
  if (n < 1 || n > MAX_ARGUMENTS) usage();
  bool stdin_last = stdin_allowed && std::strcmp(a[n - 1], "-") == 0;
  for (int i = 0; i < n; ++i) {
    bool last = i == n - 1;
    if (last && stdin_last) {
      cl.input.assign(1, '-');
      break;
    }
    if (!is_option(a[i])) {
      if (!last) usage();
      cl.input = name_value(a[i]);
      break;
    }
    if (last) usage();
    const char* rest = a[i] + 1;
    bool on = false;
    switch (ascii_lower(static_cast<unsigned char>(rest[0]))) {
      case 'e':
        if (strcasecmp(rest, "enc") != 0 || i + 1 >= n - 1) usage();
        if (Encoding e; parse_encoding(a[++i], e)) cl.encoding = e;
        else usage();
        break;
      case 'b': case 'f': case 'u': case 'l': {
        bool valued = !strcasecmp(rest, "bd") || !strcasecmp(rest, "fd") || !strcasecmp(rest, "ud") ||
                      !strcasecmp(rest, "len");
        if (!valued || i + 1 >= n - 1) usage();
        const char* v = a[++i];
        char kind = static_cast<char>(ascii_lower(static_cast<unsigned char>(rest[0])));
        if (kind == 'l') {
          if (!parse_min_len(v, cl.overrides.min_len)) usage();
          cl.overrides.len_given = true;
        } else if (kind == 'b') {
          cl.overrides.bd_name = name_value(v), cl.overrides.bd_given = true;
        } else if (kind == 'u') {
          cl.overrides.ud_name = name_value(v), cl.overrides.ud_given = true;
        } else {
          cl.fd_name = name_value(v), cl.file_dic_given = true;
        }
        break;
      }
      case 't':
        if (!parse_switch(rest, "t", on)) usage();
        (on ? cl.t_on : cl.t_off) = true;
        break;
      case 'm':
        if (!parse_switch(rest, "math", on)) usage();
        (on ? cl.overrides.math_on : cl.overrides.math_off) = true;
        break;
      case 'p':
        if (!parse_switch(rest, "percent", on)) usage();
        (on ? cl.overrides.percent_on : cl.overrides.percent_off) = true;
        break;
      case 'r':
        if (!parse_switch(rest, "rank", on)) usage();
        (on ? cl.overrides.rank_on : cl.overrides.rank_off) = true;
        break;
      default:
        usage();
    }
  }
  if (cl.input.empty()) usage();
}
