// kavlist's lists of real text, byte for byte against the output stored
// beside the inputs in tests/golden: a slice of the shared corpus (licence
// texts, manuals with NUL bytes, UTF-8 lines) and LaTeX documents. Faster
// code must not change a byte of them.
//
// With KAVLIN_WRITE_EXPECTED=1 in the environment the test stores what
// kavlist prints now instead: only for a change that is meant to alter it.
#include <filesystem>

#include "run_program.h"
#include "test_support.h"

namespace {

// What kavlist prints for `input` (a file of tests/golden), run on a copy by
// its bare name so that notices read the same anywhere: standard output,
// then standard error and the exit status when there is anything to say.
std::string listed(const std::filesystem::path& input) {
  TempDir dir;
  std::string name = input.filename().string();
  std::filesystem::copy_file(input, dir.file(name));
  RunResult r = run_program(KAVLIST_BIN, {name}, dir.path);
  std::string s = r.out;
  if (!r.err.empty() || r.status != 0) s += "--- standard error, status " + std::to_string(r.status) + "\n" + r.err;
  return s;
}

void compare_with_stored(const std::filesystem::path& input) {
  std::string got = listed(input), expected_path = input.string() + ".expected";
  if (writing_expected_output()) {
    write_file(expected_path, got);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(expected_path)) << expected_path << " is missing";
  std::string expected = read_file(expected_path);
  if (got == expected) return;
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  std::size_t line_start = expected.rfind('\n', at == 0 ? 0 : at - 1);
  line_start = line_start == std::string::npos ? 0 : line_start + 1;
  ADD_FAILURE() << input.filename() << ": output differs from the stored one from byte " << at << ":\n  stored: "
                << escaped(expected.substr(line_start, 120)) << "\n  now:    " << escaped(got.substr(line_start, 120))
                << "\n(KAVLIN_WRITE_EXPECTED=1 stores the new output; do that only for a change meant to alter it)";
}

TEST(StoredOutput, CorpusSlice) { compare_with_stored(std::filesystem::path(KAVLIN_GOLDEN_DIR) / "corpus-slice.txt"); }

TEST(StoredOutput, LatexDocuments) {
  int documents = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(KAVLIN_GOLDEN_DIR) / "latex"))
    if (e.path().extension() == ".tex") {
      compare_with_stored(e.path());
      ++documents;
    }
  EXPECT_EQ(documents, 7);
}

}  // namespace
