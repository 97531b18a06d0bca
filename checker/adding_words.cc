#include "checker/adding_words.h"

#include "dict/edit.h"
#include "dict/knows.h"
#include "word/legitimacy.h"

Admission admit_word(DictTable& t, const std::string& form, EntryKind kind, std::string& problem) {
  char buf[96];
  if (const char* why = legitimacy_problem(form.c_str(), 2, buf)) {
    problem = why;
    return Admission::refused;
  }
  if (knows_any_case(t, form)) return Admission::known;
  const int held = kind == EntryKind::user ? t.user_count : kind == EntryKind::file ? t.file_count : 0;
  if (held >= MAX_USER_WORDS) {
    problem = std::string("the ") + (kind == EntryKind::user ? "user" : "file") + " dictionary holds " +
              std::to_string(MAX_USER_WORDS) + " words already";
    return Admission::refused;
  }
  add_entry(t, form.c_str(), kind);
  return Admission::added;
}
