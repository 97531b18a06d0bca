#include "checker/command_line.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/char_class.h"
#include "base/version.h"
#include "config/options.h"
#include "platform/exit.h"

// The options both programs take, as their usage texts list them.
#define OPTION_LINES                                \
  "         option = -bd <base dictionary name>\n"  \
  "                  -ud <user dictionary name>\n"  \
  "                  -fd <file dictionary name>\n"  \
  "                  -len n    (2 <= n <= 9)\n"     \
  "                  -mode text|tex|md|html|xml\n"  \
  "                  -t[+-]    (-t: -mode tex)\n"    \
  "                  -math[+-]\n"                   \
  "                  -percent[+-]\n"                \
  "                  -enc utf8|cp437|latin1       or\n"

const char* const USAGE_TEXT =
    "\nUsage: kavlin [-options...] <filename>\n"
    "         to spell check <filename>, where\n" OPTION_LINES
    "       kavlin ?   (or -h, --help)\n"
    "         to read the help screen, or\n"
    "       kavlin --version\n"
    "         to see which version this is.\n";

const char* const KAVLIST_USAGE_TEXT =
    "\nUsage: kavlist [-options...] <filename>...\n"
    "         to list the unknown words of each <filename> (\"-\": standard input), where\n" OPTION_LINES
    "       kavlist -a, -l or -v [ispell options]\n"
    "         to answer editors as ispell -a does (kavlist -a --help), or\n"
    "       kavlist -h, --help or --version\n"
    "         to read this text or see which version this is.\n";

#undef OPTION_LINES

namespace {

struct Parse {
  CommandSyntax syntax;
  const char* usage_text() const { return syntax == CommandSyntax::kavlin ? USAGE_TEXT : KAVLIST_USAGE_TEXT; }
  const char* program() const { return syntax == CommandSyntax::kavlin ? "kavlin" : "kavlist"; }

  [[noreturn]] void usage() const {
    std::fputs(usage_text(), stderr);
    program_exit(2);
  }

  // Names the buffers of 80 characters cannot hold are refused, not cut.
  std::string name_value(const char* v) const {
    if (std::strlen(v) > MAX_NAME) {
      std::fprintf(stderr, "\nThe name \"%s\" is longer than %d characters.\n", v, MAX_NAME);
      usage();
    }
    return v;
  }
};

bool is_help(const char* a) { return std::strcmp(a, "--help") == 0 || strcasecmp(a, "-h") == 0; }

// One option of the dispatch table at a[i]; its value, if it takes one,
// is a[i + 1], which must not be the last argument. Returns the arguments
// used.
int take_option(const Parse& p, char** a, int i, int n, CommandLine& cl) {
  const char* rest = a[i] + 1;
  bool on = false;
  switch (ascii_lower(static_cast<unsigned char>(rest[0]))) {
    case 'e': {
      Encoding e;
      if (strcasecmp(rest, "enc") != 0 || i + 1 >= n - 1 || !parse_encoding(a[i + 1], e)) p.usage();
      cl.encoding = e;
      return 2;
    }
    case 'b': case 'f': case 'u': case 'l': {
      bool valued = !strcasecmp(rest, "bd") || !strcasecmp(rest, "fd") || !strcasecmp(rest, "ud") ||
                    !strcasecmp(rest, "len");
      if (!valued || i + 1 >= n - 1) p.usage();
      const char* v = a[i + 1];
      char kind = static_cast<char>(ascii_lower(static_cast<unsigned char>(rest[0])));
      if (kind == 'l') {
        if (!parse_min_len(v, cl.overrides.min_len)) p.usage();
        cl.overrides.len_given = true;
      } else if (kind == 'b') {
        cl.overrides.bd_name = p.name_value(v), cl.overrides.bd_given = true;
      } else if (kind == 'u') {
        cl.overrides.ud_name = p.name_value(v), cl.overrides.ud_given = true;
      } else {
        cl.fd_name = p.name_value(v), cl.file_dic_given = true;
      }
      return 2;
    }
    case 't':
      if (!parse_switch(rest, "t", on)) p.usage();
      (on ? cl.t_on : cl.t_off) = true;
      return 1;
    case 'm':
      if (strcasecmp(rest, "mode") == 0) {
        Format f;
        if (i + 1 >= n - 1 || !parse_format(a[i + 1], f)) p.usage();
        cl.format = f;
        return 2;
      }
      if (!parse_switch(rest, "math", on)) p.usage();
      (on ? cl.overrides.math_on : cl.overrides.math_off) = true;
      return 1;
    case 'p':
      if (!parse_switch(rest, "percent", on)) p.usage();
      (on ? cl.overrides.percent_on : cl.overrides.percent_off) = true;
      return 1;
    case 'r':
      if (!parse_switch(rest, "rank", on)) p.usage();
      (on ? cl.overrides.rank_on : cl.overrides.rank_off) = true;
      return 1;
    default:
      p.usage();
  }
}

// kavlin's help is its help screen; kavlist's is its usage text.
bool help(const Parse& p, CommandLine& cl) {
  if (p.syntax == CommandSyntax::kavlin) return cl.help_requested = true;
  std::fputs(p.usage_text(), stdout);
  program_exit(0);
}

}  // namespace

void parse_command_line(int argc, char** argv, CommandLine& cl, CommandSyntax syntax) {
  const Parse p{syntax};
  bool kavlin = syntax == CommandSyntax::kavlin;
  int n = argc - 1;
  char** a = argv + 1;
  // A lone "?" may reach us only when the shell's glob matched no
  // one-letter file name; -h and --help always do.
  if (n == 1 && std::strcmp(a[0], "?") == 0 && help(p, cl)) return;
  if (n < 1 || (kavlin && n > MAX_ARGUMENTS)) p.usage();
  // Options first; "--" ends them, so that a file name may begin with '-'.
  // '/' is the path separator here, never an option sign.
  int i = 0;
  bool options_ended = false;
  while (i < n && a[i][0] == '-' && a[i][1] != 0) {
    if (is_help(a[i]) && help(p, cl)) return;
    if (std::strcmp(a[i], "--version") == 0) {
      print_version(p.program());
      program_exit(0);
    }
    if (std::strcmp(a[i], "--") == 0) {
      options_ended = true;
      ++i;
      break;
    }
    if (i == n - 1) p.usage();  // an option may not be last
    i += take_option(p, a, i, n, cl);
  }
  // Then the file names: one for kavlin, any number for kavlist.
  for (; i < n; ++i) {
    bool dash = std::strcmp(a[i], "-") == 0;
    if (dash ? kavlin : !options_ended && a[i][0] == '-') p.usage();  // kavlin rewrites its file: no "-"
    cl.inputs.push_back(p.name_value(a[i]));
  }
  if (cl.inputs.empty() || (kavlin && cl.inputs.size() != 1)) p.usage();
  cl.input = cl.inputs.front();
}
