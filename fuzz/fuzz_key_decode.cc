// The bytes a terminal sends, decoded event by event as the back end does:
// every answer takes what it says it takes, and the input always moves on.
#include <string_view>

#include "fuzz_support.h"
#include "platform/key_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  bool paused = false;
  while (!rest.empty()) {
    DecodedInput d = decode_input(rest, paused);
    if (d.status == InputStatus::partial) {
      FUZZ_CHECK(!paused);
      FUZZ_CHECK(d.length == 0);
      paused = true;  // the wait ran out: the prefix stands for itself now
      continue;
    }
    FUZZ_CHECK(d.length > 0 && d.length <= rest.size());
    if (d.status == InputStatus::mouse) FUZZ_CHECK(d.mouse.col >= 0 && d.mouse.row >= 0);
    rest.remove_prefix(d.length);
    paused = rest.size() % 2;  // sometimes the rest came late, sometimes at once
  }
  return 0;
}
