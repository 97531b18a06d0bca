// Replacement candidates for any word against the bundled dictionary and
// its commonness grades, ranked and in byte order.
#include <string>
#include <vector>

#include "base/profile.h"
#include "checker/candidates.h"
#include "dict/base_file.h"
#include "fuzz_support.h"
#include "suggest/suggest.h"

namespace {
Suggester* suggester;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  auto* dict = new DictTable(kavlin_profile);
  if (auto f = load_base_dictionary(*dict, FUZZ_DICTIONARY)) fuzz_fail(f->message.c_str());
  auto* grades = new Commonness;
  std::string problem;
  if (!load_commonness(*grades, FUZZ_COMMONNESS, problem)) fuzz_fail(problem.c_str());
  suggester = new Suggester{dict, grades, {}, {}, {}};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 46) return 0;
  std::string word(reinterpret_cast<const char*>(data + 1), size - 1);
  word = word.substr(0, word.find('\0'));
  SuggestOrder order = data[0] & 1 ? SuggestOrder::byte_order : SuggestOrder::ranked;
  ReplacementCandidates c;
  if (!unless_refused([&] { c = generate_candidates(*suggester, word.c_str(), order); })) return 0;
  FUZZ_CHECK(c.words.size() <= MAX_REPLACEMENTS);
  for (const std::string& w : c.words) FUZZ_CHECK(!w.empty() && w.size() <= 40);
  if (data[0] & 2) FUZZ_CHECK(ranked_suggestions(*suggester, word.c_str()).size() <= MAX_SUGGESTIONS);
  return 0;
}
