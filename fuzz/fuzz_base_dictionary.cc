// A base dictionary file read by either program's profile; what loads holds
// sound buckets, lists its words, recounts, and comes back the same through
// a save. Both forms of the line check give every line the same verdict.
// Loaded with its checks left to each bucket's first use, it is refused
// exactly when it is refused whole, after lookups of each line's first
// stem, and then holds the same buckets.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/profile.h"
#include "dict/base_file.h"
#include "dict/bucket_check.h"
#include "dict/enumerate.h"
#include "dictionary_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const Profile& p = data[0] & 1 ? vocabox_profile : kavlin_profile;
  std::vector<std::string> first_stems;  // the bytes of each line before any marker or zero, at most 41
  for (std::size_t from = 4, to; from < size; from = to + 1) {  // past the choice and the header
    to = from;
    while (to < size && data[to] != '\n') ++to;
    std::size_t stem = 0;
    while (from + stem < to && data[from + stem] != 0 && data[from + stem] < MARKER && stem < 41) ++stem;
    first_stems.emplace_back(reinterpret_cast<const char*>(data + from), stem);
    std::vector<std::uint8_t> line(data + from, data + to);
    line.resize(line.size() + 1 + CHECK_PAD);
    int len = static_cast<int>(to - from);
    FUZZ_CHECK(sound_base_bucket(line.data(), len) == sound_base_bucket_baseline(line.data(), len));
  }
  std::string path = scratch_file("base.dic", {reinterpret_cast<const char*>(data + 1), size - 1});
  auto t = std::make_unique<DictTable>(p);
  const bool loaded = !load_base_dictionary(*t, path.c_str());
  auto late = std::make_unique<DictTable>(p);
  late->late.wanted = true;
  // What loading leaves for the checks on first use ends the program there.
  bool late_loaded = !load_base_dictionary(*late, path.c_str()) && unless_refused([&] {
    for (const std::string& s : first_stems) lookup_word(*late, s.c_str());
    check_every_bucket(*late);
  });
  FUZZ_CHECK(late_loaded == loaded);
  if (!loaded) {  // a refused file leaves the table as it was: empty
    for (const std::uint8_t* b : t->slot) FUZZ_CHECK(b == nullptr);
    FUZZ_CHECK(t->base_count == 0);
    return 0;
  }
  for (int h = 0; h < NUM_SLOTS; ++h)
    FUZZ_CHECK(!t->slot[h] == !late->slot[h] &&
               (!t->slot[h] || std::strcmp(reinterpret_cast<const char*>(t->slot[h]),
                                           reinterpret_cast<const char*>(late->slot[h])) == 0));
  check_table(*t);
  std::vector<std::string> words;
  for (const std::uint8_t* b : t->slot)
    if (b) bucket_words(p, b, WHICH_BOTH, words);
  for (const std::string& w : words) FUZZ_CHECK(w.size() <= 60);
  unless_refused([&] { count_words(*t, WHICH_BOTH); });  // a header that differs is a refusal
  check_save_and_reload(*t);
  return 0;
}
