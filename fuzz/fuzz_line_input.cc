// A document read line by line in each encoding: nothing is lost, the lines
// and their ends give back the file byte for byte, with the lines looked at
// ahead and the rest copied as it is.
#include <optional>
#include <string>
#include <vector>

#include "base/line_input.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

namespace {

void add_line(std::string& out, const TextLine& l) {
  out += raw_bytes(l);
  if (l.end == LineEnd::crlf) out += "\r\n";
  if (l.end == LineEnd::lf) out += "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::optional<Encoding> forced;
  if (data[0] % 4 != 3) forced = static_cast<Encoding>(data[0] % 4);
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string path = scratch_file("doc.txt", text);
  static LineInput in;  // its buffer is large
  in = LineInput{};
  FUZZ_CHECK(open_line_input(in, path.c_str(), forced));
  std::string back;
  TextLine l;
  int lines = 0, stop = data[0] >> 2;  // where the rest is copied as it is
  while (lines != stop && read_line(in, l)) {
    add_line(back, l);
    if (l.raw.empty()) FUZZ_CHECK(l.at.empty());
    if (!l.at.empty()) FUZZ_CHECK(l.at.size() == l.text.size() + 1 && l.at.back() == static_cast<int>(l.raw.size()));
    if (++lines % 3 == 0) {
      std::vector<std::string> ahead;
      peek_lines(in, 2, ahead);
    }
  }
  if (lines == stop) {
    for (; lines < stop + 2 && read_line(in, l); ++lines) add_line(back, l);  // what was looked at ahead is taken
    char buf[777];
    for (int n; (n = read_rest(in, buf, sizeof buf)) > 0;) back.append(buf, static_cast<std::size_t>(n));
  }
  close_line_input(in);
  FUZZ_CHECK(!in.failed);
  FUZZ_CHECK(back == text);
  return 0;
}
