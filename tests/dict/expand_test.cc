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
  EXPECT_EQ(expand(t, "out.txt", [] { ++dots; }), 12000u);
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
  expand(t, "out.txt");
  EXPECT_EQ(read_file(dir.file("out.txt")), "lock\nlocked\nunlock\nunlocked\nwalks\n");
}

TEST_F(Expand, AnExistingRunFileNameIsNeverOverwritten) {
  fill(10);
  write_file(dir.file("ktemp.0"), "mine");
  EXPECT_EQ(fatal_message([&] { expand(t, "out.txt"); }), "Can't create \"ktemp.0\".");
  EXPECT_EQ(read_file(dir.file("ktemp.0")), "mine");
}

}  // namespace
