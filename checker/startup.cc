#include "checker/startup.h"

#include <cstdio>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/error.h"
#include "base/file_faults.h"
#include "base/file_helpers.h"
#include "base/path_helpers.h"
#include "dict/base_file.h"
#include "platform/exit.h"
#include "platform/leftovers.h"
#include "platform/replace_file.h"

std::optional<Fault> load_tex_commands(Session& s) {
  if (s.tex_commands_read) return std::nullopt;
  std::string path;
  if (auto f = locate_file(s.dirs, "kavtex.cfg", LOCATE_READ, path)) return f;
  if (auto f = read_kavtex_cfg(s.profile, s.commands, path)) return f;
  s.tex_commands_read = true;
  return std::nullopt;
}

std::string file_dictionary_name(const std::string& input) {
  std::string ext;
  return input.substr(0, extension(input, ext)) + ".dic";
}

std::string cannot_open(const std::string& name) { return "\r\n!*** ERROR ***! Can't open \"" + name + "\".\r\n\r\n"; }

std::string has_nul(const std::string& name, std::int64_t at) {
  return "\r\n!*** ERROR ***! " + not_a_text_file(name, at) + ".\r\n\r\n";
}

std::string is_a_directory_said(const std::string& name) {
  return "\r\n!*** ERROR ***! " + is_a_directory(name) + ".\r\n\r\n";
}

namespace {

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

const char* const DIC_REFUSED = "\nInput file with extension \".dic\" is not allowed.\n\n";

[[noreturn]] void refuse(const std::string& console) {
  std::fputs(console.c_str(), stderr);
  program_exit(1);
}

// The input must exist as named, be a file and be writable: it is not
// searched for in other directories. It is opened once, here, and every
// byte of it looked at for a NUL; a pipe or a device is refused before it
// is opened, which could wait for a writer.
void check_input_file(Session& s) {
  const std::string& name = s.cl.input;
  if (is_directory(name)) refuse(is_a_directory_said(name));
  std::string path;
  if (auto f = locate_file(s.dirs, name, LOCATE_IN_PLACE, path)) raise_fault(*f);
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    refuse("\r\n!*** ERROR ***! \"" + name + "\" is not a regular file: kavlin writes the file it checks.\r\n\r\n");
  if (!open_line_input(*s.input, name.c_str(), s.cl.encoding)) refuse(cannot_open(name));
  if (s.input->nul_at >= 0) refuse(has_nul(name, s.input->nul_at));
}

// -mode names the format; else -t asks for LaTeX and -t- for none of it,
// and the name says (kavlin.cfg, where it says nothing).
void decide_format(Session& s) {
  s.extension.clear();
  if (s.cl.input != "-") extension(s.cl.input, s.extension);
  s.format = choose_format(s.cl.input, s.cl.format, s.cl.t_on, s.cl.t_off, s.cfg.unnamed_format);
  s.cfg.scan.tex_mode = s.format == Format::latex;
}

// kavtex.cfg, the first time LaTeX is on.
void read_tex_commands(Session& s) {
  if (!s.cfg.scan.tex_mode) return;
  if (auto f = load_tex_commands(s)) raise_fault(*f);
}

bool is_dic(const Session& s) { return strcasecmp(s.extension.c_str(), "dic") == 0; }

void check_input_extension(Session& s, AskToContinue ask) {
  if (is_dic(s)) refuse(DIC_REFUSED);
  if (s.cfg.backup && strcasecmp(s.extension.c_str(), "bak") == 0 &&
      !ask.answer(ask.context, "There'll be no backup file since the input file has extension \".bak\""))
    program_exit(0);
}

// Where a word list is read from when nothing may be created: as named,
// then in home_dir; else the home_dir place (or the name as given, for a
// name with a path), which then simply loads as empty.
std::string find_word_list(const Session& s, const std::string& name, bool in_home) {
  if (exists(name)) return name;
  bool absolute = !name.empty() && name[0] == '/';
  if (!absolute && exists(s.dirs.home_dir + name)) return s.dirs.home_dir + name;
  return in_home && !absolute ? s.dirs.home_dir + name : name;
}

void ask_if_missing(const std::string& path, AskToContinue ask) {
  if (exists(path)) return;
  std::string q(1, '"');
  q += tail(path, 30);
  q += "\" empty!";
  if (!ask.answer(ask.context, q.c_str())) program_exit(0);
}

}  // namespace

void prepare_session(Session& s, int argc, char** argv, InputUse use, AskToContinue ask) {
  bool checker = use == InputUse::rewrite;
  parse_command_line(argc, argv, s.cl, checker ? CommandSyntax::kavlin : CommandSyntax::kavlist);
  if (checker && !s.cl.help_requested) check_input_file(s);  // only as named: no directory is searched
  if (auto f = set_up_directories(s.dirs)) raise_fault(*f);
  if (auto f = read_kavlin_cfg(s.profile, s.dirs, s.cl.overrides, s.cfg)) raise_fault(*f);
  if (!checker || s.cl.help_requested) return;
  decide_format(s);
  check_input_extension(s, ask);
  read_tex_commands(s);
  open_output(s.out, s.cl.input, s.cfg.backup);
  if (!s.out.leftover.notice.empty()) std::printf("%s\n", s.out.leftover.notice.c_str());
}

std::string take_input(Session& s, const std::string& name) {
  s.cl.input = name;
  s.extension.clear();
  if (name != "-") {
    if (is_directory(name)) return is_a_directory_said(name);
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0 || ::access(name.c_str(), R_OK) != 0) return cannot_open(name);
  }
  decide_format(s);
  if (is_dic(s)) return DIC_REFUSED;
  read_tex_commands(s);
  return "";
}

namespace {

// The file dictionary of the input in hand: named with -fd, else the input's
// name with ".dic" for its extension; none for standard input.
std::optional<Fault> resolve_file_dictionary(Session& s, InputUse use, AskToContinue ask) {
  s.file_dic.clear();
  s.file_dic_exists = false;
  if (s.cl.input == "-" && !s.cl.file_dic_given) return std::nullopt;
  const std::string name = s.cl.file_dic_given ? s.cl.fd_name : file_dictionary_name(s.cl.input);
  if (use == InputUse::read) s.file_dic = find_word_list(s, name, false);
  else if (auto f = locate_file(s.dirs, name, LOCATE_AS_NAMED, s.file_dic, s.file_dic_unwritable)) return f;
  if (strcasecmp(base_name(s.user_dic).c_str(), base_name(s.file_dic).c_str()) == 0)
    return Fault{"file dic. = main user dic."};
  s.file_dic_exists = exists(s.file_dic);
  if (!s.file_dic_exists && s.cl.file_dic_given) ask_if_missing(s.file_dic, ask);
  return std::nullopt;
}

// The commonness file kavlin ranks its candidates by, found as the base
// dictionary is.
std::optional<Fault> load_commonness_file(Session& s) {
  std::string path, problem;
  if (auto f = locate_file(s.dirs, COMMONNESS_NAME, LOCATE_READ, path)) return f;
  if (!load_commonness(s.commonness, path, problem)) return fault("\"%s\" corrupt: %s.", path.c_str(), problem.c_str());
  return std::nullopt;
}

}  // namespace

void keep_leftovers(Session& s) {
  for (const std::string* path : {&s.user_dic, &s.file_dic}) {
    if (path->empty()) continue;
    const std::string said = settle_leftovers(link_target(*path), Leftovers::keep);
    if (!said.empty()) s.leftovers += (s.leftovers.empty() ? "" : " ") + said;
  }
}

std::optional<Fault> load_dictionaries(Session& s, DictTable& t, InputUse use, AskToContinue ask,
                                       const LoadingShown& shown) {
  if (auto f = locate_file(s.dirs, s.cfg.base_dic_name, LOCATE_READ, s.base_dic)) return f;
  if (shown.base) shown.base(shown.context, s.base_dic);
  if (auto f = load_base_dictionary(t, s.base_dic.c_str(), shown.progress, shown.context)) return f;

  bool writes = use == InputUse::rewrite;
  if (writes && s.cfg.ranked)
    if (auto f = load_commonness_file(s)) return f;
  if (s.cl.overrides.ud_given) ask_if_missing(s.cfg.user_dic_name, ask);
  if (!writes) s.user_dic = find_word_list(s, s.cfg.user_dic_name, true);
  else if (auto f = locate_file(s.dirs, s.cfg.user_dic_name, LOCATE_HOME, s.user_dic, s.user_dic_unwritable))
    return f;
  if (writes)  // kavlist: for each input
    if (auto f = resolve_file_dictionary(s, use, ask)) return f;
  if (writes) keep_leftovers(s);
  return load_user_dictionaries(t, s.dictionaries, s.dirs, s.user_dic, s.file_dic, s.file_dic_exists,
                                LoadingNotice{shown.list, shown.context});
}

std::optional<Fault> load_input_dictionaries(Session& s, DictTable& t, AskToContinue ask) {
  if (auto f = resolve_file_dictionary(s, InputUse::read, ask)) return f;
  return load_file_dictionaries(t, s.dictionaries, s.dirs, s.file_dic, s.file_dic_exists);
}
