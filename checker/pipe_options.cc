#include "checker/pipe_options.h"

#include <cstring>
#include <strings.h>

#include "base/version.h"

namespace {

// The names clients give the bundled dictionaries: the American one, which
// is the configured default (""), and the British one.
struct BundledName {
  const char* name;
  const char* file;
};
const BundledName BUNDLED_NAMES[] = {
    {"en", ""}, {"en_US", ""}, {"en-US", ""}, {"english", ""}, {"american", ""}, {"default", ""},
    {"en_GB", "english-gb.dic"}, {"en-GB", "english-gb.dic"}, {"british", "english-gb.dic"},
};

bool is_mode(const char* a) {
  return !std::strcmp(a, "-a") || !std::strcmp(a, "-l") || !std::strcmp(a, "-v") || !std::strcmp(a, "-vv");
}

// An option's value: attached (-dNAME) or the next argument (-d NAME).
const char* value_of(int argc, char** argv, int& i) {
  if (argv[i][2]) return argv[i] + 2;
  return i + 1 < argc ? argv[++i] : nullptr;
}

std::string set_encoding(const char* name, PipeOptions& o) {
  Encoding e;
  if (!parse_encoding(name, e)) return std::string("unknown encoding \"") + name + "\" (utf-8, iso-8859-1, cp437)";
  o.encoding = e;
  return "";
}

// The modes other checkers name are ours too (nroff, email, ccpp, perl,
// comment); texinfo, which no format here reads, reads as plain text.
std::string set_mode(const char* name, PipeOptions& o) {
  if (!std::strcmp(name, "texinfo")) {
    o.format = Format::text;
    return "";
  }
  if (!parse_format(name, o.format))
    return std::string("unknown mode \"") + name + "\" (" + FORMAT_NAMES + ", or markdown, sgml, none)";
  return "";
}

}  // namespace

std::string dictionary_named(const char* name) {
  for (const BundledName& b : BUNDLED_NAMES)
    if (strcasecmp(name, b.name) == 0) return b.file;
  return name;
}

std::string pipe_version_line() {
  return std::string("@(#) International Ispell Version 3.1.20 (but really kavlist ") + PROGRAM_VERSION + ")";
}

bool asks_for_pipe_mode(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (is_mode(argv[i])) return true;
  return false;
}

std::string parse_pipe_options(int argc, char** argv, PipeOptions& o) {
  o = PipeOptions{};
  bool version = false, help = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!std::strcmp(a, "-a")) o.mode = PipeMode::pipe;
    else if (!std::strcmp(a, "-l")) o.mode = PipeMode::list;
    else if (!std::strcmp(a, "-v") || !std::strcmp(a, "-vv")) version = true;
    else if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) help = true;
    else if (!std::strcmp(a, "-m") || !std::strcmp(a, "-B") || !std::strcmp(a, "-C") || !std::strcmp(a, "-S") ||
             !std::strcmp(a, "-x"))
      continue;
    else if (!std::strcmp(a, "-t")) o.format = Format::latex;
    else if (!std::strcmp(a, "-H")) o.format = Format::html;
    else if (!std::strcmp(a, "-n")) o.format = Format::man;
    else if (!std::strncmp(a, "-T", 2)) o.format = Format::text;  // -T may name a string type
    else if (!std::strncmp(a, "--mode=", 7)) {
      if (std::string e = set_mode(a + 7, o); !e.empty()) return e;
    } else if (!std::strncmp(a, "--encoding=", 11)) {
      if (std::string e = set_encoding(a + 11, o); !e.empty()) return e;
    } else if (!std::strncmp(a, "-i", 2) || !std::strncmp(a, "-d", 2) || !std::strncmp(a, "-p", 2)) {
      const char* v = value_of(argc, argv, i);
      if (!v || !*v) return std::string(a, 2) + " needs a value";
      if (a[1] == 'i') {
        if (std::string e = set_encoding(v, o); !e.empty()) return e;
      } else if (a[1] == 'd') {
        o.dictionary = dictionary_named(v);
      } else {
        o.personal = v;
      }
    } else {
      if (a[0] != '-') return std::string("\"") + a + "\" is no option: the text comes on standard input";
      return std::string("unknown option \"") + a + "\"";
    }
  }
  if (help) o.mode = PipeMode::help;
  else if (version) o.mode = PipeMode::version;
  return "";
}
