// Wildcard patterns: any pattern against any text, either case rule.
#include <string_view>

#include "base/pattern.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t cut = all.find('\n');
  std::string_view pattern = all.substr(0, cut), text = cut == std::string_view::npos ? "" : all.substr(cut + 1);
  bool ok = pattern_ok(pattern);
  bool folded = pattern_match(text, pattern, true), exact = pattern_match(text, pattern, false);
  if (!ok) FUZZ_CHECK(!folded && !exact);  // a pattern that is not well formed matches nothing
  if (exact) FUZZ_CHECK(folded);
  if (ok && pattern.find_first_of("*?[\\") == std::string_view::npos) FUZZ_CHECK(exact == (text == pattern));
  return 0;
}
