#include "checker/decision.h"

#include <array>

#include "word/tex_letters.h"

namespace {

constexpr EntryKind USER = EntryKind::user, FILE_DIC = EntryKind::file, EXTRA = EntryKind::extra;

using P = Puts;
using A = Adds;
using C = Counted;

// Each row names what it sets; what it leaves out is "none" (-1, nothing).
constexpr std::array<DecisionRule, DECISION_CODES> make_rules() {
  std::array<DecisionRule, DECISION_CODES> t{};
  t[DEC_IGNORE] = {.used = true, .counted = C::ignored, .log = "[%w] Ignored"};
  t[DEC_REPLACE] = {.used = true, .puts = P::replacement, .counted = C::replaced,
                    .adding_user = DEC_REPLACE_ADD_USER, .adding_file = DEC_REPLACE_ADD_FILE,
                    .log = "[%w] ==> [%f]"};
  t[DEC_MARK] = {.used = true, .puts = P::mark, .counted = C::marked, .log = "[%w] ==> [%wQQ]"};
  t[DEC_IGNORE_ALL] = {.used = true, .adds = A::word, .dictionary = EXTRA, .all = true, .counted = C::ignored,
                       .log = "[%w] Ignored All"};
  t[DEC_REPLACE_ALL] = {.used = true, .puts = P::replacement, .later = DEC_REPLACED_AGAIN, .all = true,
                        .counted = C::replaced, .adding_user = DEC_REPLACE_ALL_ADD_USER,
                        .adding_file = DEC_REPLACE_ALL_ADD_FILE, .log = "[%w] ==> [%f], All occurrences"};
  t[DEC_MARK_ALL] = {.used = true, .puts = P::mark, .later = DEC_MARKED_AGAIN, .all = true, .counted = C::marked,
                     .log = "[%w] ==> [%wQQ], All occurrences"};
  t[DEC_ADD_USER] = {.used = true, .adds = A::word_or_form, .dictionary = USER, .as_form = DEC_ADD_USER,
                     .log = "[%w] --> \"%u\""};
  t[DEC_ADD_FILE] = {.used = true, .adds = A::word_or_form, .dictionary = FILE_DIC, .as_form = DEC_ADD_FILE,
                     .log = "[%w] --> \"%d\""};
  t[DEC_REPLACE_ADD_USER] = {.used = true, .puts = P::replacement, .adds = A::replacement, .dictionary = USER,
                             .counted = C::replaced, .as_form = DEC_REPLACE_ADD_USER_FORM,
                             .log = "[%w] ==> [%f] --> \"%u\""};
  t[DEC_REPLACE_ADD_FILE] = {.used = true, .puts = P::replacement, .adds = A::replacement, .dictionary = FILE_DIC,
                             .counted = C::replaced, .as_form = DEC_REPLACE_ADD_FILE_FORM,
                             .log = "[%w] ==> [%f] --> \"%d\""};
  t[DEC_REPLACE_ALL_ADD_USER] = {.used = true, .puts = P::replacement, .adds = A::replacement, .dictionary = USER,
                                 .later = DEC_REPLACED_AGAIN, .all = true, .counted = C::replaced,
                                 .as_form = DEC_REPLACE_ALL_ADD_USER_FORM,
                                 .log = "[%w] ==> [%f] --> \"%u\", All occurrences"};
  t[DEC_REPLACE_ALL_ADD_FILE] = {.used = true, .puts = P::replacement, .adds = A::replacement,
                                 .dictionary = FILE_DIC, .later = DEC_REPLACED_AGAIN, .all = true,
                                 .counted = C::replaced, .as_form = DEC_REPLACE_ALL_ADD_FILE_FORM,
                                 .log = "[%w] ==> [%f] --> \"%d\", All occurrences"};
  t[DEC_KNOWN] = {.used = true, .automatic = true, .counted = C::ignored};
  t[DEC_REPLACED_AGAIN] = {.used = true, .puts = P::replacement, .automatic = true, .counted = C::replaced};
  t[DEC_MARKED_AGAIN] = {.used = true, .puts = P::mark, .automatic = true, .counted = C::marked};
  t[DEC_REPLACE_ADD_USER_FORM] = {.used = true, .puts = P::replacement, .adds = A::form, .dictionary = USER,
                                  .counted = C::replaced, .log = "[%w] ==> [%f], [%s] --> \"%u\""};
  t[DEC_REPLACE_ADD_FILE_FORM] = {.used = true, .puts = P::replacement, .adds = A::form, .dictionary = FILE_DIC,
                                  .counted = C::replaced, .log = "[%w] ==> [%f], [%s] --> \"%d\""};
  t[DEC_REPLACE_ALL_ADD_USER_FORM] = {.used = true, .puts = P::replacement, .adds = A::form, .dictionary = USER,
                                      .later = DEC_REPLACED_AGAIN, .all = true, .counted = C::replaced,
                                      .log = "[%w] ==> [%f], [%s] --> \"%u\", All occurrences"};
  t[DEC_REPLACE_ALL_ADD_FILE_FORM] = {.used = true, .puts = P::replacement, .adds = A::form,
                                      .dictionary = FILE_DIC, .later = DEC_REPLACED_AGAIN, .all = true,
                                      .counted = C::replaced,
                                      .log = "[%w] ==> [%f], [%s] --> \"%d\", All occurrences"};
  return t;
}

constexpr std::array<DecisionRule, DECISION_CODES> RULES = make_rules();
constexpr DecisionRule UNUSED{};

constexpr std::size_t LOG_BUFFER = 512;  // the log line is cut as the message line's buffer cuts it

}  // namespace

const DecisionRule& decision_rule(DecisionCode code) {
  return code >= 0 && code < DECISION_CODES ? RULES[code] : UNUSED;
}

bool changes_text(DecisionCode code) { return decision_rule(code).puts != Puts::nothing; }

std::string added_text(DecisionCode code, const std::string& word, const std::string& first, const std::string& second) {
  switch (decision_rule(code).adds) {
    case Adds::nothing: return "";
    case Adds::word: return tex_lookup_form(word);
    case Adds::word_or_form: return tex_lookup_form(second.empty() ? word : second);
    case Adds::replacement: return tex_lookup_form(first);
    case Adds::form: return tex_lookup_form(second);
  }
  return "";
}

std::string log_text(DecisionCode code, const std::string& word, const std::string& first, const std::string& second,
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
