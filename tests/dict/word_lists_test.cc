#include "dict/word_lists.h"

#include "dict/edit.h"
#include "dict/enumerate.h"
#include "test_support.h"

#include <filesystem>

namespace {

struct WordLists : testing::Test {
  ThrowingExit exit_throws;
  TempDir dir;
  DictTable t{kavlin_profile};
  DictionaryList list;
  Directories dirs;
  void SetUp() override {
    dirs.home_dir = dir.path + "/home/";
    dirs.program_dir = dir.path + "/prog/";
    std::filesystem::create_directories(dirs.home_dir);
  }
  std::string load(const std::string& user, const std::string& file, bool file_exists = true) {
    return fatal_message([&] { load_user_dictionaries(t, list, dirs, user, file, file_exists); });
  }
  std::vector<std::string> words(EntryKind kind) {
    std::vector<std::string> out;
    collect_prefixed_words(t, kind, out);
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(WordLists, FileDictionaryNamesExtrasAtItsTop) {
  write_file(dir.file("user.dic"), "mine\r\nours\n");
  write_file(dirs.home_dir + "extra1.dic", "alpha\nmine\n");
  write_file(dir.file("extra2.dic"), "alpha\nbeta\n");
  write_file(dir.file("doc.dic"), "+extra1.dic\n+" + dir.file("extra2.dic") + "\nmine\ndocword\n");
  EXPECT_EQ(load(dir.file("user.dic"), dir.file("doc.dic")), "");
  EXPECT_EQ(list.paths, (std::vector<std::string>{dir.file("user.dic"), dirs.home_dir + "extra1.dic", dir.file("extra2.dic")}));
  EXPECT_EQ(words(EntryKind::user), (std::vector<std::string>{"mine", "ours"}));
  EXPECT_EQ(words(EntryKind::file), (std::vector<std::string>{"docword", "mine"}));  // once per kind
  EXPECT_EQ(words(EntryKind::extra), (std::vector<std::string>{"alpha", "beta"}));   // "mine" was known
  EXPECT_EQ(t.user_count, 2);
  EXPECT_EQ(t.file_count, 2);
}

TEST_F(WordLists, ReadingRules) {
  write_file(dir.file("doc.dic"), "word\n  indented\nwith trailing text\n\n+late\n");
  EXPECT_EQ(load(dir.file("none.dic"), dir.file("doc.dic")),
            "[+late] in \"" + dir.file("doc.dic") + "\", line 5 ");  // '+' after a word is a word
  write_file(dir.file("doc.dic"), "word\n" + std::string(41, 'a') + "\n");
  DictTable fresh{kavlin_profile};
  EXPECT_EQ(fatal_message([&] { load_word_list(fresh, dir.file("doc.dic"), EntryKind::file); }),
            "[" + std::string(41, 'a') + "] in \"" + dir.file("doc.dic") + "\", line 2 ");
  write_file(dir.file("u.dic"), "ok\nx2\n");
  EXPECT_EQ(fatal_message([&] { load_word_list(fresh, dir.file("u.dic"), EntryKind::user); }),
            "[x2] in \"" + dir.file("u.dic") + "\", line 2 ");
  write_file(dir.file("bin.dic"), std::string("ab\0cd\n", 6));
  EXPECT_EQ(fatal_message([&] { load_word_list(fresh, dir.file("bin.dic"), EntryKind::user); }),
            "\"" + dir.file("bin.dic") + "\" is non-ASCII");
}

TEST_F(WordLists, MissingListsLoadAsEmpty) {
  EXPECT_EQ(load(dir.file("none.dic"), dir.file("nofile.dic"), false), "");
  EXPECT_EQ(list.paths.size(), 1u);
  EXPECT_EQ(t.user_count, 0);
}

TEST_F(WordLists, ExtrasAreFoundOrFatal) {
  write_file(dir.file("doc.dic"), "+nowhere.dic\n");
  EXPECT_EQ(load(dir.file("u.dic"), dir.file("doc.dic")), "Can't open \"" + dirs.home_dir + "nowhere.dic\".");
}

TEST_F(WordLists, TenListsAtMost) {
  std::string includes;
  for (int i = 0; i < 9; ++i) {
    write_file(dirs.home_dir + "x" + std::to_string(i), "");
    includes += "+x" + std::to_string(i) + "\n";
  }
  write_file(dir.file("doc.dic"), includes);
  EXPECT_EQ(load(dir.file("u.dic"), dir.file("doc.dic")), "");
  EXPECT_EQ(list.paths.size(), 10u);
  write_file(dirs.home_dir + "x9", "");
  write_file(dir.file("doc.dic"), includes + "+x9\n");
  DictTable fresh{kavlin_profile};
  EXPECT_EQ(fatal_message([&] { load_user_dictionaries(fresh, list, dirs, dir.file("u.dic"), dir.file("doc.dic"), true); }),
            "Too many user dictionaries.");
}

TEST_F(WordLists, SavedSortedByByteValueWithTheIncludeLines) {
  write_file(dirs.home_dir + "extra.dic", "");
  write_file(dir.file("doc.dic"), "+extra.dic\nzebra\n");
  ASSERT_EQ(load(dir.file("u.dic"), dir.file("doc.dic")), "");
  add_entry(t, "apple", EntryKind::file);
  add_entry(t, "Zebra", EntryKind::file);
  add_entry(t, "mine", EntryKind::user);
  add_entry(t, "ignored", EntryKind::extra);
  save_word_list(t, dir.file("doc.dic"), EntryKind::file, list);
  save_word_list(t, dir.file("u.dic"), EntryKind::user, list);
  EXPECT_EQ(read_file(dir.file("doc.dic")), "+" + dirs.home_dir + "extra.dic\nZebra\napple\nzebra\n");
  EXPECT_EQ(read_file(dir.file("u.dic")), "mine\n");
  EXPECT_EQ(fatal_message([&] { save_word_list(t, dir.file("no/dir/u.dic"), EntryKind::user, list); }),
            "Can't create \"" + dir.file("no/dir/u.dic") + "\"");
}

}  // namespace
