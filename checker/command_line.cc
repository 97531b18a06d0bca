#include "checker/command_line.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/char_class.h"
#include "base/version.h"
#include "config/options.h"
#include "platform/exit.h"

// The options both programs take, as their usage texts list them; only
// kavlin offers candidates, and so only its text lists -rank.
#define OPTION_LINES                                \
  "         option = -bd <base dictionary name>\n"  \
  "                  -ud <user dictionary name>\n"  \
  "                  -fd <file dictionary name>\n"  \
  "                  -len n    (2 <= n <= 9)\n"     \
  "                  -mode text|tex|md|html|xml|man|mail|commit|\n" \
  "                        c|js|css|python|sh|perl|ruby|script\n" \
  "                  -t[+-]    (-t: -mode tex)\n"    \
  "                  -math[+-]\n"                   \
  "                  -percent[+-]\n"
#define ENCODING_LINE "                  -enc utf8|cp437|latin1       or\n"

const char* const USAGE_TEXT =
    "Usage: kavlin [-options...] <filename>\n"
    "         to spell check <filename>, where\n" OPTION_LINES
    "                  -rank[+-]\n" ENCODING_LINE
    "       kavlin --help   (or -h)\n"
    "         to read the help screen, or\n"
    "       kavlin --version\n"
    "         to see which version this is.\n";

const char* const KAVLIST_USAGE_TEXT =
    "Usage: kavlist [-options...] <filename>...\n"
    "         to list the unknown words of each <filename> (\"-\": standard input), where\n" OPTION_LINES ENCODING_LINE
    "       kavlist -a, -l or -v [ispell options]\n"
    "         to answer editors as ispell -a does (kavlist -a --help), or\n"
    "       kavlist -h, --help or --version\n"
    "         to read this text or see which version this is.\n";

#undef OPTION_LINES
#undef ENCODING_LINE

namespace {

struct Parse {
  CommandSyntax syntax;
  const char* usage_text() const { return syntax == CommandSyntax::kavlin ? USAGE_TEXT : KAVLIST_USAGE_TEXT; }
  const char* program() const { return syntax == CommandSyntax::kavlin ? "kavlin" : "kavlist"; }

  [[noreturn]] void wrong(const std::string& what) const { wrong_command_line(program(), what); }
  void check(const std::string& what) const {
    if (!what.empty()) wrong(what);
  }

  // Names the buffers of 80 characters cannot hold are refused, not cut.
  std::string name_value(const char* v) const {
    if (std::strlen(v) > MAX_NAME)
      wrong(std::string("the name \"") + v + "\" is longer than " + std::to_string(MAX_NAME) + " characters");
    return v;
  }
};

bool is_help(const char* a) { return std::strcmp(a, "--help") == 0 || strcasecmp(a, "-h") == 0; }

bool is_option(const char* rest, const char* name) { return strcasecmp(rest, name) == 0; }

// One option at a[i]; its value, if it takes one, is a[i + 1]. Returns the
// arguments used.
int take_option(const Parse& p, char** a, int i, int n, CommandLine& cl) {
  const char* rest = a[i] + 1;
  bool valued = is_option(rest, "bd") || is_option(rest, "ud") || is_option(rest, "fd") ||
                is_option(rest, "len") || is_option(rest, "enc") || is_option(rest, "mode");
  if (valued) {
    if (i + 1 >= n) p.wrong(missing_value(a[i]));
    const char* v = a[i + 1];
    char kind = static_cast<char>(ascii_lower(static_cast<unsigned char>(rest[0])));
    if (kind == 'l') {
      p.check(take_min_len(v, cl.overrides.min_len));
      cl.overrides.len_given = true;
    } else if (kind == 'e') {
      Encoding e;
      p.check(take_encoding(v, e));
      cl.encoding = e;
    } else if (kind == 'm') {
      Format f;
      p.check(take_format(v, f));
      cl.format = f;
    } else if (kind == 'b') {
      cl.overrides.bd_name = p.name_value(v), cl.overrides.bd_given = true;
    } else if (kind == 'u') {
      cl.overrides.ud_name = p.name_value(v), cl.overrides.ud_given = true;
    } else {
      cl.fd_name = p.name_value(v), cl.file_dic_given = true;
    }
    return 2;
  }
  bool on = false;
  if (parse_switch(rest, "t", on)) {
    (on ? cl.t_on : cl.t_off) = true;
  } else if (parse_switch(rest, "math", on)) {
    (on ? cl.overrides.math_on : cl.overrides.math_off) = true;
  } else if (parse_switch(rest, "percent", on)) {
    (on ? cl.overrides.percent_on : cl.overrides.percent_off) = true;
  } else if (parse_switch(rest, "rank", on)) {
    (on ? cl.overrides.rank_on : cl.overrides.rank_off) = true;
  } else {
    p.wrong(std::string("unknown option ") + a[i]);
  }
  return 1;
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
  // one-letter file name (or it was quoted); -h and --help always do.
  if (n == 1 && std::strcmp(a[0], "?") == 0 && help(p, cl)) return;
  if (n < 1) {  // nothing at all: the whole reminder
    std::fputs(p.usage_text(), stderr);
    program_exit(2);
  }
  if (kavlin && n > MAX_ARGUMENTS)
    p.wrong(std::to_string(n) + " arguments: at most " + std::to_string(MAX_ARGUMENTS) + ", every option once");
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
    i += take_option(p, a, i, n, cl);
  }
  // Then the file names: one for kavlin, any number for kavlist.
  for (; i < n; ++i) {
    if (std::strcmp(a[i], "-") == 0 && kavlin)
      p.wrong("\"-\": kavlin corrects a file in place, not standard input (kavlist - lists its unknown words)");
    if (!options_ended && a[i][0] == '-' && a[i][1] != 0)
      p.wrong(std::string(a[i]) + " after the file name: options come first (-- before a name that begins with -)");
    cl.inputs.push_back(p.name_value(a[i]));
  }
  if (cl.inputs.empty()) p.wrong(kavlin ? "no file to check: its name comes after the options" :
                                          "no file to list: the names come after the options (- for standard input)");
  if (kavlin && cl.inputs.size() != 1)
    p.wrong("one file at a time: \"" + cl.inputs[0] + "\" and \"" + cl.inputs[1] + "\" were named");
  cl.input = cl.inputs.front();
}
