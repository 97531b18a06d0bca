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
  ExpandCount n;
  std::string error;
  EXPECT_TRUE(expand(t, "out.txt", Encoding::utf8, n, error, ExpandProgress{[](void*) { ++dots; }})) << error;
  EXPECT_EQ(n.written, 12000u);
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
  ExpandCount n;
  std::string error;
  EXPECT_TRUE(expand(t, "out.txt", Encoding::cp437, n, error));
  EXPECT_EQ(read_file(dir.file("out.txt")), "lock\nlocked\nunlock\nunlocked\nwalks\n");
}

// The list is for other tools: the letters come out as the encoding asked
// for writes them, never as the code page bytes the table holds, and in
// that encoding's byte order (code page 437 puts é before á, UTF-8 after).
TEST_F(Expand, LettersAreWrittenInTheEncodingAskedFor) {
  add_entry(t, "caf\x82", EntryKind::base);
  add_entry(t, "caf\xA0", EntryKind::base);
  add_entry(t, "stra\xE1" "e", EntryKind::base);
  const struct {
    Encoding e;
    const char* list;
  } cases[] = {
      {Encoding::utf8, "caf\xC3\xA1\ncaf\xC3\xA9\nstra\xC3\x9F" "e\n"},
      {Encoding::latin1, "caf\xE1\ncaf\xE9\nstra\xDF" "e\n"},
      {Encoding::cp437, "caf\x82\ncaf\xA0\nstra\xE1" "e\n"},
  };
  for (const auto& c : cases) {
    ExpandCount n;
    std::string error;
    EXPECT_TRUE(expand(t, "out.txt", c.e, n, error)) << error;
    EXPECT_EQ(read_file(dir.file("out.txt")), c.list) << encoding_name(c.e);
    EXPECT_EQ(n.written, 3u);
  }
}

TEST_F(Expand, AnExistingRunFileNameIsNeverOverwritten) {
  fill(12000);
  write_file(dir.file("out.txt"), "old list");
  write_file(dir.file("ktemp.1"), "mine");
  ExpandCount n;
  std::string error;
  EXPECT_FALSE(expand(t, "out.txt", Encoding::utf8, n, error));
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
  ExpandCount n;
  std::string error;
  EXPECT_FALSE(expand(t, "no/such/dir/out.txt", Encoding::utf8, n, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

}  // namespace
