// The word model on any word: legitimacy, case, the morphological readings
// and the words composed back from them, which are the word itself, and the
// codes combined.
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "word/case.h"
#include "word/legitimacy.h"
#include "word/morphology.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 60) return 0;
  std::string word(reinterpret_cast<const char*>(data + 1), size - 1);
  word = word.substr(0, word.find('\0'));
  ScanSettings settings;
  settings.min_len = 2 + data[0] % 8;
  char reason[96];
  legitimacy_problem(word.c_str(), settings.min_len, reason);
  is_legitimate(word.c_str(), data[0] & 8, settings);
  is_plain_or_legitimate(word.c_str(), data[0] & 8, settings);
  case_pattern(word.c_str(), static_cast<int>(word.size()));
  if (!unless_refused([&] { is_legitimate(word.c_str(), LegitimacyReport{[](void*, const char*) {}, nullptr}); })) return 0;

  Candidates c;
  int n = 0;
  if (!unless_refused([&] { n = disect(word.c_str(), c); })) return 0;  // too many readings
  FUZZ_CHECK(n >= 0 && n < MaxConj);
  for (int i = 0; i < n; ++i) {
    std::size_t len = std::strlen(c.stems[i]);
    FUZZ_CHECK(len <= 40);
    if (len < 2) continue;  // no stem is shorter
    char composed[64];
    compose_word(c.stems[i], c.codes[i], composed);
    FUZZ_CHECK(std::strlen(composed) < sizeof composed);
    FUZZ_CHECK(word == composed);  // a reading the composition spells otherwise would accept an invented word
    for (int j = 0; j < n; ++j) combine_codes(c.codes[i], c.codes[j]);
  }
  return 0;
}
