#include "dict/base_file.h"

#include <sys/stat.h>

#include "dict/edit.h"
#include "dict/enumerate.h"
#include "test_support.h"

namespace {

std::string header(unsigned count) {
  return std::string{static_cast<char>(count & 0xFF), static_cast<char>(count >> 8 & 0xFF),
                     static_cast<char>(count >> 16 & 0xFF)};
}

std::string line(const std::string& stem, const std::string& rest = "\xE2") { return stem + rest + "\n"; }

struct BaseFile : testing::Test {
  ThrowingExit exit_throws;
  TempDir dir;
  std::string path = dir.file("base.dic");
  std::unique_ptr<DictTable> t = std::make_unique<DictTable>(kavlin_profile);

  // A fresh table of the program's.
  void use(const Profile& p) { t = std::make_unique<DictTable>(p); }
  std::string load_as(const Profile& p, const std::string& bytes) {
    write_file(path, bytes);
    use(p);
    return fatal_message([&] { load_base_dictionary(*t, path.c_str()); });
  }
};

TEST_F(BaseFile, SaveThenLoadGivesTheSameTable) {
  use(vocabox_profile);
  for (const char* w : {"lock", "locked", "unlock", "unlocked", "walk", "the", "thing"})
    if (!lookup_word(*t, w)) insert_word(*t, w, EntryKind::base);
  insert_word(*t, "mine", EntryKind::user);
  save_base_dictionary(*t, path.c_str());
  EXPECT_EQ(t->changed & CHANGED_BASE, 0);
  std::string first = read_file(path);
  EXPECT_EQ(first.substr(0, 3), header(7));

  DictTable back{vocabox_profile};
  load_Dict(back, path.c_str());
  EXPECT_EQ(back.base_count, 7u);
  EXPECT_EQ(count_words(back, WHICH_BASE), 7u);
  EXPECT_FALSE(lookup_word(back, "mine"));  // prefixed entries never reach the file
  EXPECT_TRUE(lookup_word(back, "unlocked"));
  save_base_dictionary(back, path.c_str());
  EXPECT_EQ(read_file(path), first);
}

TEST_F(BaseFile, SaveKeepsPermissionsAndFollowsLinks) {
  use(vocabox_profile);
  insert_word(*t, "word", EntryKind::base);
  write_file(path, "old");
  ::chmod(path.c_str(), 0640);
  std::string link = dir.file("link.dic");
  ASSERT_EQ(::symlink("base.dic", link.c_str()), 0);
  save_base_dictionary(*t, link.c_str());
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(read_file(path), header(1) + line("word"));
}

TEST_F(BaseFile, UnwritableTargetIsFatalAndLeavesNothingBehind) {
  use(vocabox_profile);
  std::string missing = dir.file("no/such/dir.dic");
  EXPECT_EQ(fatal_message([&] { save_base_dictionary(*t, missing.c_str()); }),
            "Can't create \"" + missing + "\".");
}

// A kill at any step of a save leaves the old dictionary or the new one,
// and the next save goes through.
TEST_F(BaseFile, AKillAtEveryStepOfASaveLeavesOneWholeDictionary) {
  use(vocabox_profile);
  insert_word(*t, "word", EntryKind::base);
  const std::string old_bytes = header(1) + line("old"), new_bytes = header(1) + line("word");
  for (int step = 1;; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    write_file(path, old_bytes);
    bool reached = fault_at_step(step, Fault::kill, [&] { save_base_dictionary(*t, path.c_str()); });
    std::string now = read_file(path);
    EXPECT_TRUE(now == old_bytes || now == new_bytes) << escaped(now);
    save_base_dictionary(*t, path.c_str());
    EXPECT_EQ(read_file(path), new_bytes);
    if (!reached) break;
  }
}

TEST_F(BaseFile, HeaderOnlyFileIsAnEmptyDictionary) {
  EXPECT_EQ(load_as(vocabox_profile, header(70000)), "");
  EXPECT_EQ(t->base_count, 70000u);
  for (auto* s : t->slot) EXPECT_EQ(s, nullptr);
}

TEST_F(BaseFile, LastLineWithoutLineFeedIsDropped) {
  EXPECT_EQ(load_as(kavlin_profile, header(2) + line("word") + "other\xE2"), "");
  EXPECT_TRUE(lookup_word(*t, "word"));
  EXPECT_FALSE(lookup_word(*t, "other"));
}

TEST_F(BaseFile, CorruptFilesAreFatalWithEachProgramsMessage) {
  std::string kavlin_msg = "base dictionary \"" + path + "\" corrupt.";
  const std::pair<const char*, std::string> cases[] = {
      {"blank line", header(0) + "\n"},
      {"no marker", header(0) + "word\n"},
      {"two lines for one slot", header(0) + line("word") + line("word")},
      {"first stem of one byte", header(0) + line("a")},
      {"first stem of 41 bytes", header(0) + line(std::string(41, 'a'))},
      {"zero byte inside a line", header(0) + line("wo", std::string("\xE2", 1) + std::string(1, '\0') + "x")},
  };
  for (const auto& [what, bytes] : cases) {
    EXPECT_EQ(load_as(kavlin_profile, bytes), kavlin_msg) << what;
    EXPECT_EQ(load_as(vocabox_profile, bytes), "base dictionary corrupt.") << what;
  }
}

TEST_F(BaseFile, LineLengthLimitsDifferBetweenThePrograms) {
  // Only the first stem of a line is read while loading, so filler will do.
  std::string long_line = header(1) + "word\xE2" + std::string(595, 'x') + "\n";
  EXPECT_EQ(load_as(vocabox_profile, long_line), "");
  EXPECT_EQ(load_as(kavlin_profile, long_line), "base dictionary \"" + path + "\" corrupt.");
  std::string at_limit = header(1) + "word\xE2" + std::string(495, 'x') + "\n";
  EXPECT_EQ(load_as(kavlin_profile, at_limit), "");
  std::string too_long = header(1) + "word\xE2" + std::string(796, 'x') + "\n";
  EXPECT_EQ(load_as(vocabox_profile, too_long), "load_Dict(), too long bucket line.");
}

TEST_F(BaseFile, MissingFile) {
  std::string missing = dir.file("none.dic");
  EXPECT_EQ(fatal_message([&] { load_base_dictionary(*t, missing.c_str()); }), "Can't open \"" + missing + "\".");
  use(vocabox_profile);
  EXPECT_EQ(fatal_message([&] { load_Dict(*t, missing.c_str()); }), "\"" + missing + "\" doesn't exist.");
}

TEST_F(BaseFile, HeaderKeepsOnlyTheLow24Bits) {
  use(vocabox_profile);
  t->base_count = 0x1234567;
  save_base_dictionary(*t, path.c_str());
  EXPECT_EQ(read_file(path), header(0x234567));
}

TEST_F(BaseFile, ProgressIsCalledForEveryKilobyteBlock) {
  std::string bytes = header(0);
  std::vector<bool> used(NUM_SLOTS);
  for (int i = 0; bytes.size() < 3000; ++i) {
    std::string w = "w";
    w += std::to_string(i);
    if (used[word_hash(w.c_str())]) continue;
    used[word_hash(w.c_str())] = true;
    bytes += line(w);
  }
  write_file(path, bytes);
  use(kavlin_profile);
  static int blocks;
  blocks = 0;
  load_base_dictionary(*t, path.c_str(), [](int b, void*) { EXPECT_EQ(b, blocks++); });
  EXPECT_EQ(blocks, 3);
}

}  // namespace
