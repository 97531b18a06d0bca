// The commonness grades file: any bytes parsed, and words graded against
// what parses.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "suggest/commonness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Commonness c;
  std::string problem;
  if (!parse_commonness(c, std::vector<char>(data, data + size), problem)) {
    FUZZ_CHECK(c.words.empty());
    return 0;
  }
  for (const char* w : {"the", "The", "zzz", "", "a"}) {
    int g = grade_of(c, w);
    FUZZ_CHECK(g >= 0 && g <= UNLISTED_GRADE);
  }
  return 0;
}
