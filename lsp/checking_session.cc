#include "lsp/checking_session.h"

#include "checker/grades.h"
#include "checker/pipe_options.h"

namespace {

bool go_on(void*, const char*) { return true; }

void say(std::string& said, const std::string& what) {
  if (what.empty()) return;
  if (!said.empty()) said += "; ";
  said += what;
}

}  // namespace

std::optional<Fault> open_checking_session(CheckingSession& c, const std::string& base, const std::string& user,
                                           std::string& said) {
  Session& s = *c.session;
  s.cl.input.assign(1, '-');  // no input of its own: documents come from the client
  CfgOverrides& o = s.cl.overrides;
  const std::string file = base.empty() ? "" : dictionary_named(base.c_str());
  if (!file.empty()) o.bd_name = file, o.bd_given = true;
  if (!user.empty()) o.ud_name = user, o.ud_given = true;
  if (auto f = set_up_directories(s.dirs)) return f;
  if (auto f = read_kavlin_cfg(s.profile, s.dirs, o, s.cfg)) return f;
  if (auto f = load_tex_commands(s)) return f;
  c.dict = std::make_unique<DictTable>(s.profile);
  if (auto f = load_dictionaries(s, *c.dict, InputUse::read, {go_on})) return f;
  keep_leftovers(s);  // the session saves the user dictionary
  say(said, s.leftovers);
  say(said, load_grades(s));
  start_pipe_checker(*c.words, s, *c.dict, Encoding::utf8);
  c.base_named = base;
  c.user_named = user;
  return std::nullopt;
}
