#include "checker/pipe_mode.h"

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <unistd.h>

#include "base/error.h"
#include "base/line_input.h"
#include "base/path_helpers.h"
#include "checker/grades.h"
#include "checker/pipe_options.h"
#include "checker/pipe_protocol.h"
#include "checker/word_listing.h"

namespace {

const char* const PIPE_USAGE =
    "Usage: kavlist -a [options]   answers the lines of standard input as ispell -a does\n"
    "       kavlist -l [options]   lists the unknown words of standard input\n"
    "       kavlist -v             prints the version line\n"
    "       kavlist -a --help      prints this text\n"
    "options: -d NAME (base dictionary: en_US or american, en_GB or british, or a file)\n"
    "         -p FILE (user dictionary)   -t (LaTeX)   -H (HTML and XML)   -n (nroff)\n"
    "         -T (plain text)\n"
    "         --mode=text|tex|md|html|xml|man|mail|commit|\n"
    "                c|js|css|python|sh|perl|ruby|script\n"
    "                (also markdown, sgml, none, nroff, email, ccpp, comment)\n"
    "         --encoding=utf-8|iso-8859-1|cp437, -i ENC (the default is the locale's)\n"
    "         -m -B -C -S -x (accepted, no effect)\n";

bool go_on(void*, const char*) { return true; }

// Directories, kavlin.cfg with the options' dictionaries, and kavtex.cfg,
// which the protocol may switch on at any line.
void prepare_pipe_session(Session& s, const PipeOptions& o) {
  CommandLine& cl = s.cl;
  cl.input.assign(1, '-');  // standard input
  cl.encoding = o.encoding ? *o.encoding : locale_encoding();
  if (!o.dictionary.empty()) cl.overrides.bd_name = o.dictionary, cl.overrides.bd_given = true;
  if (!o.personal.empty()) cl.overrides.ud_name = o.personal, cl.overrides.ud_given = true;
  if (auto f = set_up_directories(s.dirs)) raise_fault(*f);
  if (auto f = read_kavlin_cfg(s.profile, s.dirs, cl.overrides, s.cfg)) raise_fault(*f);
  s.format = o.format;
  s.cfg.scan.tex_mode = o.format == Format::latex;
  if (auto f = load_tex_commands(s)) raise_fault(*f);
}

int list_mode(const Session& s, DictTable& dict) {
  static char out[1 << 16];
  std::setvbuf(stdout, out, _IOFBF, sizeof out);
  const std::string refused = list_unknown_words(s, dict, false);
  const bool written = std::fflush(stdout) == 0;
  if (!refused.empty()) std::fputs(refused.c_str(), stderr);
  return written && refused.empty() ? 0 : 1;
}

bool save_said(PipeChecker& p) {
  std::string m;
  if (save_user_words(p, m)) return true;
  std::fprintf(stderr, "kavlist: %s\n", m.c_str());
  return false;
}

// A user dictionary that cannot be written ends nothing: it is said once,
// before the banner, and the words added are the session's.
void warn_if_unwritable(const Session& s) {
  if (s.user_dic.empty()) return;
  const std::string& path = s.user_dic;
  const std::string folder = folder_of(path);
  const bool exists = ::faccessat(AT_FDCWD, path.c_str(), F_OK, AT_EACCESS) == 0;
  if (::faccessat(AT_FDCWD, exists ? path.c_str() : (folder.empty() ? "." : folder.c_str()),
                  exists ? W_OK : W_OK | X_OK, AT_EACCESS) == 0)
    return;
  std::fprintf(stderr, "kavlist: warning: \"%s\" can't be written (%s): the words added are kept for this session only\n",
               path.c_str(), std::strerror(errno));
}

// The banner, then every line answered, the answers sent before the input
// is waited for; at the end of the input the user dictionary is saved.
int pipe_mode(Session& s, DictTable& dict) {
  std::signal(SIGPIPE, SIG_IGN);  // a client gone away is a failed write, and the words are still saved
  auto p = std::make_unique<PipeChecker>();
  // Clients take a line with "warning: " before the banner.
  if (const std::string said = load_grades(s); !said.empty()) std::fprintf(stderr, "kavlist: warning: %s\n", said.c_str());
  warn_if_unwritable(s);
  start_pipe_checker(*p, s, dict, *s.cl.encoding);
  static char buf[1 << 16];
  std::setvbuf(stdout, buf, _IOFBF, sizeof buf);
  std::puts(pipe_version_line().c_str());
  bool written = std::fflush(stdout) == 0;

  auto in = std::make_unique<LineInput>();
  // The bytes as they come (code page 437 is taken as it is): a text line
  // is decoded after its command byte.
  open_line_input(*in, "-", Encoding::cp437);
  in->interactive = true;
  TextLine line;
  std::string out, err;
  while (written && read_line(*in, line)) {
    out.clear();
    err.clear();
    answer_line(*p, line.text, out, err);
    if (!err.empty()) {
      std::fflush(stdout);
      std::fputs(err.c_str(), stderr);
    }
    written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
    if (written && !line_waiting(*in)) written = std::fflush(stdout) == 0;
  }
  const int write_errno = errno;
  bool saved = save_said(*p);
  if (in->failed) std::fputs("kavlist: can't read standard input\n", stderr);
  written = written && std::fflush(stdout) == 0;
  if (!written) std::fprintf(stderr, "kavlist: can't write to standard output: %s\n", std::strerror(write_errno ? write_errno : errno));
  return written && saved && !in->failed ? 0 : 1;
}

}  // namespace

int run_pipe_mode(int argc, char** argv) {
  PipeOptions o;
  if (std::string e = parse_pipe_options(argc, argv, o); !e.empty()) {
    std::fprintf(stderr, "kavlist: %s\n%s", e.c_str(), PIPE_USAGE);
    return 2;
  }
  if (o.mode == PipeMode::help) {
    std::fputs(PIPE_USAGE, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (o.mode == PipeMode::version) {
    std::puts(pipe_version_line().c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  auto s = std::make_unique<Session>();
  prepare_pipe_session(*s, o);
  auto dict = std::make_unique<DictTable>(s->profile);
  dict->late.wanted = o.mode == PipeMode::list;  // only looks words up, as kavlist's listing of files
  if (auto f = load_dictionaries(*s, *dict, InputUse::read, {go_on})) raise_fault(*f);
  if (o.mode == PipeMode::list) return list_mode(*s, *dict);
  keep_leftovers(*s);  // the session may save the user dictionary
  if (!s->leftovers.empty()) std::fprintf(stderr, "kavlist: %s\n", s->leftovers.c_str());
  return pipe_mode(*s, *dict);
}
