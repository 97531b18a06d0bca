// The candidates of real misspellings (every tenth of the shared dev file,
// tests/golden/misspellings.txt) with the bundled dictionary, against the
// lists stored in misspellings.txt.expected: the one-edit list in byte order
// (kavlin's other order) and the ranked list, one line a word. Faster code must not change
// a candidate or its place.
//
// With KAVLIN_WRITE_EXPECTED=1 in the environment the test stores the lists
// as they come now instead: only for a change that is meant to alter them.
#include <fstream>
#include <sstream>

#include "checker/candidates.h"
#include "dict/base_file.h"
#include "suggest/suggest.h"
#include "test_support.h"

namespace {

std::string joined(const std::vector<std::string>& words) {
  std::string s;
  for (const auto& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

TEST(StoredCandidates, DevMisspellings) {
  DictTable t{kavlin_profile};
  EXPECT_EQ(message_of(load_base_dictionary(t, KAVLIN_TEST_DIC)), "");
  Commonness commonness;
  std::string problem;
  ASSERT_TRUE(load_commonness(commonness, KAVLIN_TEST_CMN, problem)) << problem;
  Suggester s;
  s.dict = &t;
  s.commonness = &commonness;

  const std::string words_path = std::string(KAVLIN_GOLDEN_DIR) + "/misspellings.txt";
  std::ifstream in(words_path);
  ASSERT_TRUE(in) << words_path;
  std::ostringstream got;
  for (std::string w; std::getline(in, w);)
    got << w << '\t' << joined(generate_candidates(s, w.c_str(), SuggestOrder::byte_order).words) << '\t' << joined(ranked_suggestions(s, w.c_str()))
        << '\n';

  const std::string expected_path = words_path + ".expected";
  if (writing_expected_output()) {
    write_file(expected_path, got.str());
    return;
  }
  std::istringstream now(got.str()), stored(read_file(expected_path));
  int line = 0, differing = 0;
  for (std::string a, b; std::getline(stored, b);) {
    ++line;
    if (!std::getline(now, a)) a.clear();
    if (a != b && ++differing <= 5) ADD_FAILURE() << "line " << line << "\n  stored: " << b << "\n  now:    " << a;
  }
  EXPECT_GT(line, 1000);
  EXPECT_EQ(differing, 0) << "lists differ from the stored ones (KAVLIN_WRITE_EXPECTED=1 stores the new ones; do "
                             "that only for a change meant to alter them)";
}

}  // namespace
