// The mail and commit message reader on any bytes: every prose run it
// gives lies inside its line, in order, however headers, parts and git's
// lines break off.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "prose_check.h"
#include "scan/mail.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::vector<std::string_view> lines = split_lines({reinterpret_cast<const char*>(data + 1), size - 1});
  MailState state;
  start_mail(state, data[0] & 1);
  std::vector<FormatNotice> notices;
  std::uint32_t number = 0;
  for (std::string_view l : lines) {
    ProseRuns runs;
    mark_mail(state, l, ++number, runs, notices);
    check_runs(runs.runs, l.size());
  }
  FUZZ_CHECK(notices.size() <= 1);
  return 0;
}
