#include "checker/decision.h"

#include <array>

#include "word/tex_letters.h"

namespace {

constexpr EntryKind USER = EntryKind::user, FILE_DIC = EntryKind::file, EXTRA = EntryKind::extra,
                    NONE = EntryKind::base;

constexpr DecisionRule rule(Puts puts, Adds adds, EntryKind dictionary, int later, bool all, Counted counted,
                            int adding_user, int adding_file, int as_form, const char* log) {
  return {true, puts, adds, dictionary, later, all, false, counted, adding_user, adding_file, as_form, log};
}

constexpr DecisionRule automatic(Puts puts, Counted counted) {
  DecisionRule r;
  r.used = true, r.puts = puts, r.automatic = true, r.counted = counted;
  return r;
}

using P = Puts;
using A = Adds;
using C = Counted;

constexpr std::array<DecisionRule, DECISION_CODES> make_rules() {
  std::array<DecisionRule, DECISION_CODES> t{};
  t[DEC_IGNORE] = rule(P::nothing, A::nothing, NONE, -1, false, C::ignored, -1, -1, -1, "[%w] Ignored");
  t[DEC_REPLACE] = rule(P::replacement, A::nothing, NONE, -1, false, C::replaced, DEC_REPLACE_ADD_USER,
                        DEC_REPLACE_ADD_FILE, -1, "[%w] ==> [%f]");
  t[DEC_MARK] = rule(P::mark, A::nothing, NONE, -1, false, C::marked, -1, -1, -1, "[%w] ==> [%wQQ]");
  t[DEC_IGNORE_ALL] = rule(P::nothing, A::word, EXTRA, -1, true, C::ignored, -1, -1, -1, "[%w] Ignored All");
  t[DEC_REPLACE_ALL] = rule(P::replacement, A::nothing, NONE, DEC_REPLACED_AGAIN, true, C::replaced,
                            DEC_REPLACE_ALL_ADD_USER, DEC_REPLACE_ALL_ADD_FILE, -1, "[%w] ==> [%f], All occurrences");
  t[DEC_MARK_ALL] = rule(P::mark, A::nothing, NONE, DEC_MARKED_AGAIN, true, C::marked, -1, -1, -1,
                         "[%w] ==> [%wQQ], All occurrences");
  t[DEC_ADD_USER] = rule(P::nothing, A::word_or_form, USER, -1, false, C::none, -1, -1, DEC_ADD_USER,
                         "[%w] --> \"%u\"");
  t[DEC_ADD_FILE] = rule(P::nothing, A::word_or_form, FILE_DIC, -1, false, C::none, -1, -1, DEC_ADD_FILE,
                         "[%w] --> \"%d\"");
  t[DEC_REPLACE_ADD_USER] = rule(P::replacement, A::replacement, USER, -1, false, C::replaced, -1, -1,
                                 DEC_REPLACE_ADD_USER_FORM, "[%w] ==> [%f] --> \"%u\"");
  t[DEC_REPLACE_ADD_FILE] = rule(P::replacement, A::replacement, FILE_DIC, -1, false, C::replaced, -1, -1,
                                 DEC_REPLACE_ADD_FILE_FORM, "[%w] ==> [%f] --> \"%d\"");
  t[DEC_REPLACE_ALL_ADD_USER] = rule(P::replacement, A::replacement, USER, DEC_REPLACED_AGAIN, true, C::replaced, -1,
                                     -1, DEC_REPLACE_ALL_ADD_USER_FORM,
                                     "[%w] ==> [%f] --> \"%u\", All occurrences");
  t[DEC_REPLACE_ALL_ADD_FILE] = rule(P::replacement, A::replacement, FILE_DIC, DEC_REPLACED_AGAIN, true, C::replaced,
                                     -1, -1, DEC_REPLACE_ALL_ADD_FILE_FORM, "[%w] ==> [%f] --> \"%d\", All occurrences");
  t[DEC_KNOWN] = automatic(P::nothing, C::ignored);
  t[DEC_REPLACED_AGAIN] = automatic(P::replacement, C::replaced);
  t[DEC_MARKED_AGAIN] = automatic(P::mark, C::marked);
  t[DEC_REPLACE_ADD_USER_FORM] = rule(P::replacement, A::form, USER, -1, false, C::replaced, -1, -1, -1,
                                      "[%w] ==> [%f], [%s] --> \"%u\"");
  t[DEC_REPLACE_ADD_FILE_FORM] = rule(P::replacement, A::form, FILE_DIC, -1, false, C::replaced, -1, -1, -1,
                                      "[%w] ==> [%f], [%s] --> \"%d\"");
  t[DEC_REPLACE_ALL_ADD_USER_FORM] = rule(P::replacement, A::form, USER, DEC_REPLACED_AGAIN, true, C::replaced, -1,
                                          -1, -1, "[%w] ==> [%f], [%s] --> \"%u\", All occurrences");
  t[DEC_REPLACE_ALL_ADD_FILE_FORM] = rule(P::replacement, A::form, FILE_DIC, DEC_REPLACED_AGAIN, true, C::replaced,
                                          -1, -1, -1, "[%w] ==> [%f], [%s] --> \"%d\", All occurrences");
  return t;
}

constexpr std::array<DecisionRule, DECISION_CODES> RULES = make_rules();
constexpr DecisionRule UNUSED{};

constexpr std::size_t LOG_BUFFER = 512;  // the log line is cut as the message line's buffer cuts it

}  // namespace

const DecisionRule& decision_rule(int code) {
  return code >= 0 && code < DECISION_CODES ? RULES[code] : UNUSED;
}

bool changes_text(int code) { return decision_rule(code).puts != Puts::nothing; }

std::string added_text(int code, const std::string& word, const std::string& first, const std::string& second) {
  switch (decision_rule(code).adds) {
    case Adds::nothing: return "";
    case Adds::word: return tex_lookup_form(word);
    case Adds::word_or_form: return tex_lookup_form(second.empty() ? word : second);
    case Adds::replacement: return tex_lookup_form(first);
    case Adds::form: return tex_lookup_form(second);
  }
  return "";
}

std::string log_text(int code, const std::string& word, const std::string& first, const std::string& second,
                     const std::string& user_dic, const std::string& file_dic) {
  const char* log = decision_rule(code).log;
  std::string line;
  for (const char* p = log ? log : ""; *p; ++p) {
    if (*p != '%' || !p[1]) {
      line += *p;
      continue;
    }
    switch (*++p) {
      case 'w': line += word; break;
      case 'f': line += first; break;
      case 's': line += second; break;
      case 'u': line += user_dic; break;
      case 'd': line += file_dic; break;
      default: line += '%', line += *p; break;
    }
  }
  if (line.size() > LOG_BUFFER - 1) line.resize(LOG_BUFFER - 1);
  return line;
}
