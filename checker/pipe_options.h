#pragma once

#include <optional>
#include <string>

#include "base/encoding.h"
#include "scan/format.h"

// The command line editors and mail programs give a checker that speaks
// the line protocol on its standard input and output (-a), or that lists
// the unknown words of its standard input (-l).
enum class PipeMode { none, pipe, list, version, help };

struct PipeOptions {
  PipeMode mode = PipeMode::none;
  std::string dictionary;  // -d: a base dictionary's file name; "" keeps the configured one
  std::string personal;    // -p: the user dictionary; "" keeps the configured one
  // -t LaTeX, -H HTML, -n and -T plain text, --mode= any of ours and the
  // names other checkers give theirs; the last one counts.
  Format format = Format::text;
  std::optional<Encoding> encoding;  // --encoding= and -i; otherwise the locale's
};

// The version line clients read: they take the first version number and
// the name after "but really".
std::string pipe_version_line();

// Whether the command line asks for one of the modes (-a, -l, -v, -vv):
// then it is read as such a checker's, not as kavlist's own.
bool asks_for_pipe_mode(int argc, char** argv);

// Fills `o` from argv; "" or why the command line is wrong. --help and -h
// ask for the usage text, and win over -v. -m, -B, -C, -S
// and -x are accepted and change nothing here. The names of the bundled
// American dictionary (en, en_US, english, american) keep the configured
// base dictionary; those of the British one (en_GB, british) select
// english-gb.dic.
std::string parse_pipe_options(int argc, char** argv, PipeOptions& o);

// The base dictionary a client's name selects: "" for the names of the
// bundled American one (the configured default), english-gb.dic for those of
// the British one, else the name itself, a file.
std::string dictionary_named(const char* name);
