/*
 * Stores a word in the user or file dictionary, first asking which capitalization to keep when its
 * case pattern allows more than one.
 */
#include "checker_screen/capitalization.h"

#include <vector>

#include "base/char_class.h"
#include "dict/edit.h"
#include "screen/dialogs.h"
#include "screen/input.h"
#include "word/case.h"

namespace {

std::string lowered(const std::string& w) {
  std::string s = w;
  for (auto& c : s) c = static_cast<char>(ascii_lower(static_cast<unsigned char>(c)));
  return s;
}

std::string first_changed(std::string s, bool raise) {
  if (!s.empty()) {
    auto c = static_cast<unsigned char>(s[0]);
    s[0] = static_cast<char>(raise ? ascii_upper(c) : ascii_lower(c));
  }
  return s;
}

// The forms a word may be stored in, the word as typed first.
std::vector<std::string> capitalizations(const std::string& w) {
  switch (case_pattern(w.c_str(), static_cast<int>(w.size()))) {
    // "Paris" offers "Paris" and "paris"; the all-caps case below turns "NASA" into "NASA", "Nasa"
    // and "nasa". Other patterns give one form, so no box appears.
    case CASE_CAPITALIZED:
      return {w, first_changed(w, false)};
    case CASE_ALL_CAPS:
      return {w, first_changed(lowered(w), true), lowered(w)};
    default:
      return {w};
  }
}

}  // namespace

std::optional<std::string> choose_capitalization(Video& v, DictTable& t, const char* word, EntryKind kind) {
  std::string form = word;
  // A nonzero shift state skips the question and stores the word as typed.
  if (!shift_state(v, 0)) {
    const std::vector<std::string> forms = capitalizations(form);
    if (forms.size() > 1) {
      const int i = zchoice(v, "Which capitalization?", forms, CHOICE_EVERY_SECOND_ROW, 0);
      // A closed box returns before add_entry, so the dictionary stays unchanged.
      if (i < 0) return std::nullopt;
      form = forms[i];
    }
  }
  add_entry(t, form.c_str(), kind);
  return form;
}
