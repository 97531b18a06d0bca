#include "dict/word_lists.h"

#include "base/path_helpers.h"
#include "dict/edit.h"
#include "dict/enumerate.h"
#include "platform/leftovers.h"
#include "test_support.h"

#include <filesystem>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

// A temporary file beside `base`: its name, a dot and six random characters.
bool is_temp_name(const std::string& name, const std::string& base) {
  return name.size() == base.size() + 14 && name.compare(0, base.size() + 8, base + ".kavlin-") == 0;
}

struct WordLists : testing::Test {
  TempDir dir;
  DictTable t{kavlin_profile};
  DictionaryList list;
  Directories dirs;
  void SetUp() override {
    dirs.home_dir = dir.path + "/home/";
    dirs.program_dir = dir.path + "/prog/";
    std::filesystem::create_directories(dirs.home_dir);
  }
  std::string message;
  bool save(const std::string& path, EntryKind kind) { return save_word_list(t, path, kind, list, message); }
  std::string load(const std::string& user, const std::string& file, bool file_exists = true) {
    return message_of(load_user_dictionaries(t, list, dirs, user, file, file_exists));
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

// kavlist's inputs each bring their file dictionary and its extras; the
// next input's take their place, the user's words and the base stay.
TEST_F(WordLists, FileDictionariesOneAfterAnother) {
  write_file(dir.file("user.dic"), "mine\n");
  write_file(dir.file("extra.dic"), "alpha\n");
  write_file(dir.file("a.dic"), "+" + dir.file("extra.dic") + "\naword\nshared\n");
  write_file(dir.file("b.dic"), "bword\nshared\n");
  add_entry(t, "base", EntryKind::base);
  EXPECT_EQ(load(dir.file("user.dic"), "", false), "");
  ASSERT_EQ(message_of(load_file_dictionaries(t, list, dirs, dir.file("a.dic"), true)), "");
  EXPECT_EQ(words(EntryKind::file), (std::vector<std::string>{"aword", "shared"}));
  EXPECT_EQ(words(EntryKind::extra), std::vector<std::string>{"alpha"});
  EXPECT_EQ(list.paths.size(), 2u);
  ASSERT_EQ(message_of(load_file_dictionaries(t, list, dirs, dir.file("b.dic"), true)), "");
  EXPECT_EQ(words(EntryKind::file), (std::vector<std::string>{"bword", "shared"}));
  EXPECT_EQ(words(EntryKind::extra), std::vector<std::string>{});
  EXPECT_EQ(list.paths, std::vector<std::string>{dir.file("user.dic")});
  EXPECT_EQ(t.file_count, 2);
  ASSERT_EQ(message_of(load_file_dictionaries(t, list, dirs, "", false)), "");
  EXPECT_EQ(words(EntryKind::file), std::vector<std::string>{});
  EXPECT_EQ(t.file_count, 0);
  EXPECT_EQ(words(EntryKind::user), std::vector<std::string>{"mine"});
  EXPECT_EQ(t.user_count, 1);
  EXPECT_TRUE(lookup_word(t, "base"));
  EXPECT_FALSE(lookup_word(t, "aword"));
}

// The checker holds at most MAX_USER_WORDS of its own words of a kind: a
// longer list is refused as it is read, not ended deep in the table.
TEST_F(WordLists, AListLongerThanTheTableTakesIsRefused) {
  std::string words;
  for (int i = 0; i <= MAX_USER_WORDS; ++i)
    words += std::string{'w', static_cast<char>('a' + i / 676), static_cast<char>('a' + i / 26 % 26),
                         static_cast<char>('a' + i % 26), '\n'};
  write_file(dir.file("u.dic"), words);
  write_file(dir.file("doc.dic"), words);
  EXPECT_EQ(load(dir.file("u.dic"), "", false), "temp.dic overflow");
  DictTable fresh{kavlin_profile};
  EXPECT_EQ(message_of(load_word_list(fresh, dir.file("doc.dic"), EntryKind::file)), "file.dic overflow");
  EXPECT_EQ(fresh.file_count, MAX_USER_WORDS);
}

TEST_F(WordLists, ReadingRules) {
  write_file(dir.file("doc.dic"), "word\n  indented\nwith trailing text\n\n+late\n");
  EXPECT_EQ(load(dir.file("none.dic"), dir.file("doc.dic")),
            "[+late] in \"" + dir.file("doc.dic") + "\", line 5 ");  // '+' after a word is a word
  write_file(dir.file("doc.dic"), "word\n" + std::string(41, 'a') + "\n");
  DictTable fresh{kavlin_profile};
  EXPECT_EQ(message_of(load_word_list(fresh, dir.file("doc.dic"), EntryKind::file)),
            "[" + std::string(41, 'a') + "] in \"" + dir.file("doc.dic") + "\", line 2 ");
  write_file(dir.file("u.dic"), "ok\nx2\n");
  EXPECT_EQ(message_of(load_word_list(fresh, dir.file("u.dic"), EntryKind::user)),
            "[x2] in \"" + dir.file("u.dic") + "\", line 2 ");
  write_file(dir.file("bin.dic"), std::string("ab\0cd\n", 6));
  EXPECT_EQ(message_of(load_word_list(fresh, dir.file("bin.dic"), EntryKind::user)),
            "\"" + dir.file("bin.dic") + "\" is not a text file (a NUL byte at offset 2)");
}

// Lists written with LaTeX notation, as older adds were, hold the words its
// letters spell: the form the checker looks words up in.
TEST_F(WordLists, WordsInLatexNotationLoadAsTheirLetters) {
  write_file(dir.file("user.dic"), "Schr\\\"{o}dinger\ngro\\ss\nhyphen\\-ation\nplain\n");
  EXPECT_EQ(load(dir.file("user.dic"), dir.file("none.dic"), false), "");
  EXPECT_EQ(words(EntryKind::user), (std::vector<std::string>{"Schr\x94" "dinger", "gro\xE1", "hyphenation", "plain"}));
}

TEST_F(WordLists, MissingListsLoadAsEmpty) {
  EXPECT_EQ(load(dir.file("none.dic"), dir.file("nofile.dic"), false), "");
  EXPECT_EQ(list.paths.size(), 1u);
  EXPECT_EQ(t.user_count, 0);
}

// The refusal closes the file dictionary first (found by fuzzing).
TEST_F(WordLists, ExtrasAreFoundOrFatal) {
  write_file(dir.file("doc.dic"), "+nowhere.dic\n");
  int files = open_files();
  EXPECT_EQ(load(dir.file("u.dic"), dir.file("doc.dic")), "Can't open \"" + dirs.home_dir + "nowhere.dic\".");
  write_file(dir.file("doc.dic"), "+no/such/folder.dic\n");
  EXPECT_EQ(load(dir.file("u.dic"), dir.file("doc.dic")), "Can't open \"no/such/folder.dic\".");
  EXPECT_EQ(open_files(), files);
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
  EXPECT_EQ(message_of(load_user_dictionaries(fresh, list, dirs, dir.file("u.dic"), dir.file("doc.dic"), true)),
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
  EXPECT_TRUE(save(dir.file("doc.dic"), EntryKind::file)) << message;
  EXPECT_TRUE(save(dir.file("u.dic"), EntryKind::user)) << message;
  EXPECT_EQ(read_file(dir.file("doc.dic")), "+" + dirs.home_dir + "extra.dic\nZebra\napple\nzebra\n");
  EXPECT_EQ(read_file(dir.file("u.dic")), "mine\n");
  EXPECT_FALSE(save(dir.file("no/dir/u.dic"), EntryKind::user));
  EXPECT_EQ(message.find("Can't create \"" + dir.file("no/dir/u.dic") + "\""), 0u) << message;
  EXPECT_NE(message.find("could not be saved anywhere"), std::string::npos) << message;
}

// Two sessions on one user dictionary: each keeps the words the other saved
// meanwhile, and what one of them took back goes.
TEST_F(WordLists, ASaveMergesWithWhatTheFileHoldsNow) {
  const std::string user = dir.file("u.dic");
  write_file(user, "kept\nold\n");
  ASSERT_EQ(load(user, dir.file("none.dic"), false), "");
  DictTable other{kavlin_profile};
  DictionaryList other_list;
  ASSERT_EQ(message_of(load_user_dictionaries(other, other_list, dirs, user, dir.file("none.dic"), false)), "");

  add_entry(t, "makeinfo", EntryKind::user);
  add_entry(t, "both", EntryKind::user);
  ASSERT_TRUE(save(user, EntryKind::user)) << message;

  add_entry(other, "texinfo", EntryKind::user);
  add_entry(other, "both", EntryKind::user);
  ASSERT_TRUE(delete_word(other, "both"));  // taken back here, but saved by the first session
  ASSERT_TRUE(delete_word(other, "old"));   // taken back
  ASSERT_TRUE(word_list_changed(other, EntryKind::user, other_list));
  ASSERT_TRUE(save_word_list(other, user, EntryKind::user, other_list, message)) << message;
  EXPECT_EQ(read_file(user), "both\nkept\nmakeinfo\ntexinfo\n");
}

// Include lines someone changed since they were read stay as they are now.
TEST_F(WordLists, IncludeLinesChangedMeanwhileAreKept) {
  write_file(dirs.home_dir + "extra.dic", "");
  write_file(dir.file("doc.dic"), "+extra.dic\nword\n");
  ASSERT_EQ(load(dir.file("u.dic"), dir.file("doc.dic")), "");
  write_file(dir.file("doc.dic"), "+other.dic\nword\nbyhand\n");
  add_entry(t, "added", EntryKind::file);
  ASSERT_TRUE(save(dir.file("doc.dic"), EntryKind::file)) << message;
  EXPECT_EQ(read_file(dir.file("doc.dic")), "+other.dic\nadded\nbyhand\nword\n");
}

// Saves that run at the same moment wait for each other: no word is lost.
TEST_F(WordLists, ConcurrentSavesKeepEveryWord) {
  const std::string user = dir.file("u.dic");
  write_file(user, "");
  const std::string words = "abcdefgh";
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> children;
  for (char c : words) {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(go[1]);
      DictTable own{kavlin_profile};
      DictionaryList own_list;
      if (load_user_dictionaries(own, own_list, dirs, user, dir.file("none.dic"), false)) _exit(1);
      add_entry(own, (std::string("word") + c).c_str(), EntryKind::user);
      char byte;
      [[maybe_unused]] ssize_t r = ::read(go[0], &byte, 1);  // all start together
      std::string m;
      _exit(save_word_list(own, user, EntryKind::user, own_list, m) ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);  // the end of the pipe: every child reads it at once
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string expected;
  for (char c : words) expected += std::string("word") + c + "\n";
  EXPECT_EQ(read_file(user), expected);
}

// A user dictionary that turned into something else is left alone; the
// session's new words wait beside it.
TEST_F(WordLists, ANoLongerWordListIsLeftAloneAndTheNewWordsKeptBeside) {
  const std::string user = dir.file("u.dic");
  struct Case {
    std::string content;  // what the file became; "" a directory
    std::string says;
  } cases[] = {
      {std::string("ab\0cd\n", 6), "is not a text file (a NUL byte at offset 2)"},
      {"fine\nnot one\nx7y\n", "[x7y] in \"" + user + "\", line 3"},
      {"", "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::filesystem::remove_all(user);
    std::filesystem::remove_all(user + ".unsaved");
    write_file(user, "fine\n");
    DictTable fresh{kavlin_profile};
    ASSERT_EQ(message_of(load_user_dictionaries(fresh, list, dirs, user, dir.file("none.dic"), false)), "");
    add_entry(fresh, "newword", EntryKind::user);
    add_entry(fresh, "another", EntryKind::user);
    std::filesystem::remove(user);
    if (c.content.empty()) std::filesystem::create_directory(user);
    else write_file(user, c.content);
    EXPECT_FALSE(save_word_list(fresh, user, EntryKind::user, list, message));
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_NE(message.find("the 2 words added in this session are in \"" + user + ".unsaved\""), std::string::npos)
        << message;
    if (!c.content.empty()) {
      EXPECT_EQ(read_file(user), c.content);
    }
    EXPECT_EQ(read_file(user + ".unsaved"), "another\nnewword\n");
  }
}

// A kill at any step of a save leaves the old list or the new one, whole,
// and nothing that stands in the way of the next save.
TEST_F(WordLists, AKillAtEveryStepOfASaveLeavesOneWholeList) {
  write_file(dirs.home_dir + "extra.dic", "");
  const std::string user = dir.file("u.dic"), file = dir.file("doc.dic");
  const std::string old_user = "old\n", old_file = "+extra.dic\nzebra\n";
  const std::string new_user = "added\nold\n", new_file = "+" + dirs.home_dir + "extra.dic\nadded\nzebra\n";
  for (auto [path, old_text, new_text, kind] :
       {std::tuple{user, old_user, new_user, EntryKind::user}, std::tuple{file, old_file, new_file, EntryKind::file}}) {
    for (int step = 1;; ++step) {
      SCOPED_TRACE(path + " step " + std::to_string(step));
      for (const std::string& name : names_in(dir.path))
        if (name != "home") std::filesystem::remove(dir.file(name));
      write_file(user, old_user);
      write_file(file, old_file);
      DictTable fresh{kavlin_profile};
      ASSERT_EQ(message_of(load_user_dictionaries(fresh, list, dirs, user, file, true)), "");
      add_entry(fresh, "added", kind);
      bool reached = fault_at_step(step, StepFault::kill, [&] { save_word_list(fresh, path, kind, list, message); });
      std::string now = read_file(path);
      EXPECT_TRUE(now == old_text || now == new_text) << escaped(now);
      EXPECT_TRUE(save_word_list(fresh, path, kind, list, message)) << message;
      EXPECT_EQ(read_file(path), new_text);
      for (const std::string& name : names_in(dir.path))  // at most a temporary file under a name of its own
        EXPECT_TRUE(name == "home" || name == "u.dic" || name == "doc.dic" || is_temp_name(name, base_name(path)))
            << name;
      // which the next run keeps aside, as the name says
      const std::vector<std::string> left = leftovers_beside(path);
      const std::string said = settle_leftovers(path, Leftovers::keep);
      EXPECT_EQ(said.empty(), left.empty()) << said;
      if (!left.empty()) {
        EXPECT_TRUE(std::filesystem::exists(path + ".unsaved"));
      }
      EXPECT_TRUE(leftovers_beside(path).empty());
      if (!reached) break;
    }
  }
}

}  // namespace
