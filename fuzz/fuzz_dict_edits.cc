// Edits of the dictionary table in any order, as the manager and the
// checker make them: what the table holds stays sound, the recount agrees
// with the count kept, and a save loads back the same.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/profile.h"
#include "dict/edit.h"
#include "dict/enumerate.h"
#include "dict/knows.h"
#include "dict/merge.h"
#include "dict/optimize.h"
#include "dictionary_check.h"
#include "fuzz_support.h"
#include "word/legitimacy.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

namespace {

const char* const PREFIXES[] = {"un", "in", "over", "super", "non"};
const char* const SUFFIXES[] = {"s", "ed", "ing", "ness", "ly", "able", "ers", "ion", "ation"};
const EntryKind OWN_KINDS[] = {EntryKind::user, EntryKind::file, EntryKind::extra};

// Words from a small alphabet, so that they meet in buckets and stems.
std::string next_word(InputBytes& in) {
  static const char letters[] = "abcdeilnorstuy'";
  std::string w;
  int len = in.in_range(1, 14);
  for (int i = 0; i < len; ++i) w += letters[in.in_range(0, sizeof letters - 2)];
  if (in.flag()) w = std::string(in.pick(PREFIXES)) + w;
  if (in.flag()) w += in.pick(SUFFIXES);
  return w;
}

void manager_edit(DictTable& t, InputBytes& in) {
  std::string w = next_word(in);
  switch (in.in_range(0, 6)) {
    case 0: case 1:  // the manager inserts what it does not know yet
      if (!knows(t, w)) insert_word(t, w.c_str(), EntryKind::base);
      break;
    case 2:
      if (!knows(t, w)) insert_word(t, w.c_str(), EntryKind::user);
      break;
    case 3: remove_word(t, w.c_str()); break;
    case 4: optimize(t); break;
    case 5: merge_user_into_base(t); break;
    case 6: clear_words(t, static_cast<Which>(in.in_range(1, 3))); break;
  }
}

// The checker adds words of its own and takes them back (undo).
void checker_edit(DictTable& t, InputBytes& in, std::vector<std::string>& added) {
  std::string w = next_word(in);
  switch (in.in_range(0, 4)) {
    case 0: add_entry(t, w.c_str(), EntryKind::base); break;  // as a loaded dictionary holds it
    case 1: case 2:
      if (is_legitimate(w.c_str(), false, ScanSettings{})) {
        add_entry(t, w.c_str(), in.pick(OWN_KINDS));
        added.push_back(w);
      }
      break;
    case 3:
      if (!added.empty()) {
        delete_word(t, added.back().c_str());
        added.pop_back();
      }
      break;
    case 4:
      knows_any_case(t, w);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputBytes in{data, size};
  bool manager = in.flag();
  auto t = std::make_unique<DictTable>(manager ? vocabox_profile : kavlin_profile);
  std::vector<std::string> added;
  bool done = unless_refused([&] {
    for (int i = 0; i < 200 && in.remaining() > 0; ++i)
      manager ? manager_edit(*t, in) : checker_edit(*t, in, added);
  });
  check_table(*t);
  if (manager && done) {
    std::uint32_t count = 0;
    FUZZ_CHECK(unless_refused([&] { count = count_words(*t, WHICH_BASE); }));
    FUZZ_CHECK(count == t->base_count);
    check_save_and_reload(*t);
  }
  return 0;
}
