// The manual page reader on any bytes: every line keeps one place in its
// bytes for each of its characters, in order, and reads with its view the
// same length as its text, however escapes and blocks break off.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "scan/man.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> lines = split_lines({reinterpret_cast<const char*>(data), size});
  ManState state;
  start_man(state);
  std::vector<FormatNotice> notices;
  std::uint32_t number = 0;
  for (std::string_view l : lines) {
    TextLine line;
    decode_line(Encoding::cp437, l, line);
    line.number = ++number;
    mark_man(state, line, notices);
    FUZZ_CHECK(line.view.empty() || line.view.size() == line.text.size());
    if (!line.at.empty()) {
      FUZZ_CHECK(line.at.size() == line.text.size() + 1);
      FUZZ_CHECK(static_cast<std::size_t>(line.at.back()) == l.size());
      for (std::size_t i = 1; i < line.at.size(); ++i) FUZZ_CHECK(line.at[i - 1] < line.at[i]);
    }
  }
  for (const FormatNotice& n : notices) FUZZ_CHECK(n.line >= 1 && n.line <= number);
  FormatNotice open;
  if (man_left_open(state, open)) FUZZ_CHECK(open.line >= 1 && open.line <= number);
  return 0;
}
