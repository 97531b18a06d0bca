// The help file: any topic looked up in any file, by either program's seek
// positions.
#include "base/profile.h"
#include "fuzz_support.h"
#include "screen/help_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const Profile& p = data[0] & 1 ? vocabox_profile : kavlin_profile;
  int topic = data[1] << 8 | data[2];
  std::string path = scratch_file("kavlin.hlp", {reinterpret_cast<const char*>(data + 3), size - 3});
  HelpSeek seek{};
  for (int i = 0; i < 10; ++i) seek.vocabox[i] = seek.kavlin[i] = (data[0] >> 1) * i;
  HelpTopic out;
  HelpStatus status = read_help_topic(p, path, topic, seek, out);
  if (status != HelpStatus::found) return 0;
  for (const std::string& line : out.lines) FUZZ_CHECK(help_line_width(line) <= out.width);
  return 0;
}
