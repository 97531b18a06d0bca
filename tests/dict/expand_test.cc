#include "dict/expand.h"

#include <filesystem>
#include <unistd.h>

#include "base/wordcmp.h"
#include "dict/edit.h"
#include "test_support.h"

namespace {

struct Expand : testing::Test {
  ThrowingExit exit_throws;
  DictTable t{vocabox_profile};
  InTempDir dir;

  // n distinct lower-case words.
  void fill(int n) {
    for (int i = 0; i < n; ++i) {
      std::string w;
      for (int v = i + 26 * 26; v; v /= 26) w.push_back(static_cast<char>('a' + v % 26));
      add_entry(t, w.c_str(), EntryKind::base);
    }
  }
};

TEST_F(Expand, ManyRunsMergeIntoOneSortedFile) {
  fill(12000);
  add_entry(t, "lock", EntryKind::user);  // user words are never written
  static int dots;
  dots = 0;
  std::uint32_t n = 0;
  std::string error;
  EXPECT_TRUE(expand(t, "out.txt", n, error, ExpandProgress{[](void*) { ++dots; }})) << error;
  EXPECT_EQ(n, 12000u);
  std::string out = read_file(dir.file("out.txt"));
  std::vector<std::string> lines;
  for (std::size_t p = 0, q; (q = out.find('\n', p)) != std::string::npos; p = q + 1) lines.push_back(out.substr(p, q - p));
  ASSERT_EQ(lines.size(), 12000u);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                             [](const std::string& a, const std::string& b) { return wordcmp(a.c_str(), b.c_str()) < 0; }));
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "lock"), lines.end());
  EXPECT_GE(dots, 3 + 12);  // one for each thousand of every run, then of the merge
  for (auto& e : std::filesystem::directory_iterator(dir.path))
    EXPECT_EQ(e.path().filename().string().rfind("ktemp.", 0), std::string::npos) << e.path();
}

TEST_F(Expand, EveryFormIsSpelledOut) {
  put_bucket(t, {'l', 'o', 'c', 'k', 0xE5, 0x16, 0x1D, 0x1D, 0x16, 0xFC});
  put_bucket(t, {'w', 'a', 'l', 'k', 0xE4, 0xFB, 0x15});
  std::uint32_t n = 0;
  std::string error;
  EXPECT_TRUE(expand(t, "out.txt", n, error));
  EXPECT_EQ(read_file(dir.file("out.txt")), "lock\nlocked\nunlock\nunlocked\nwalks\n");
}

TEST_F(Expand, AnExistingRunFileNameIsNeverOverwritten) {
  fill(12000);
  write_file(dir.file("out.txt"), "old list");
  write_file(dir.file("ktemp.1"), "mine");
  std::uint32_t n = 0;
  std::string error;
  EXPECT_FALSE(expand(t, "out.txt", n, error));
  EXPECT_EQ(error.rfind("cannot create the run file \"ktemp.1\"", 0), 0u) << error;
  EXPECT_EQ(read_file(dir.file("ktemp.1")), "mine");
  EXPECT_EQ(read_file(dir.file("out.txt")), "old list");
  std::vector<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(dir.path)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"ktemp.1", "out.txt"}));  // ktemp.0 and the temporary output went
}

TEST_F(Expand, AnOutputThatCannotBeWrittenLeavesNoRunFiles) {
  fill(100);
  std::uint32_t n = 0;
  std::string error;
  EXPECT_FALSE(expand(t, "no/such/dir/out.txt", n, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

}  // namespace
