#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/fault.h"

#include "checker/pipe_protocol.h"
#include "checker/startup.h"

// What the server checks with: kavlin.cfg and kavtex.cfg as kavlin reads
// them, the base and user dictionaries, and kavlist -a's checker for the
// candidates of a word and the user dictionary's save, so that the words a
// user adds in an editor, in kavlin and in kavlist -a go to one list.
struct CheckingSession {
  std::unique_ptr<Session> session = std::make_unique<Session>();
  std::unique_ptr<DictTable> dict;
  std::unique_ptr<PipeChecker> words = std::make_unique<PipeChecker>();
  std::string base_named, user_named;  // as the settings named them; "" for kavlin.cfg's
};

// The session with the dictionaries named ("" keeps kavlin.cfg's; a base
// dictionary may be named as kavlist -a -d names one). A fault when a file
// is missing or damaged; the session is then no session to check with.
// What the user should hear of (grades missing, what a cut-off save left)
// goes to `said`.
[[nodiscard]] std::optional<Fault> open_checking_session(CheckingSession& c, const std::string& base,
                                                         const std::string& user, std::string& said);
