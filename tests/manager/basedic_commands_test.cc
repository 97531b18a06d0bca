// The BaseDic commands, and Save, Count, Find and Clear for either dictionary.
#include <filesystem>
#include <sys/stat.h>

#include "dict/enumerate.h"
#include "manager/basedic_commands.h"
#include "manager_fixture.h"

namespace {

struct BaseDic : ManagerTest {
  // Loads a dictionary of the words through BaseDic Load.
  void load(const std::vector<std::string>& words) {
    write_dictionary(dir.file("base.dic"), words);
    answer("base.dic");
    EXPECT_EQ(run(Command::load_base), -1);
  }
};

TEST_F(BaseDic, LoadEmptiesBothDictionariesAndTellsTheCount) {
  load({"cat", "dog", "lock", "locked", "unlock"});
  EXPECT_TRUE(said_line("The base dictionary \"base.dic\" loaded (5 words)."));
  EXPECT_EQ(color_of("The base dictionary \"base.dic\" loaded (5 words)."), prompt_fg());
  add_entry(m->dict, "qzx", EntryKind::user);
  m->dict.changed = 0;
  answer("base.dic");
  run(Command::load_base);
  EXPECT_TRUE(said_line("Base/user dictionary cleared (6 words)."));
  EXPECT_EQ(m->dict.user_count, 0);
  EXPECT_EQ(m->dict.base_count, 5u);
  EXPECT_EQ(m->base_name, "base.dic");
  EXPECT_FALSE(lookup_word(m->dict, "qzx"));
}

TEST_F(BaseDic, LoadRefusesWhatIsNoDictionary) {
  load({"cat", "dog"});
  write_file(dir.file("nul.dic"), std::string("\x02\x00\x00", 3) + "cat\xE2\n" + std::string(1, '\0'));
  write_file(dir.file("list.txt"), "cat\ndog\nmouse\n");
  const std::pair<const char*, const char*> cases[] = {
      {"none.dic", "Can't open \"none.dic\"."},
      {"nul.dic", "\"nul.dic\" is NOT a dictionary file."},
      {"list.txt", "\"list.txt\" is a word list, not a dictionary."},  // one is read with UserDic Read
      {".", "\".\" is a directory."},
  };
  for (const auto& [name, message] : cases) {
    answer(name);
    EXPECT_EQ(run(Command::load_base), -1) << name;
    EXPECT_TRUE(said_line(message)) << said();
    EXPECT_EQ(color_of(message), alert_fg());
    EXPECT_EQ(m->dict.base_count, 2u);  // what was loaded stays
  }
}

TEST_F(BaseDic, LoadAsksBeforeItDropsUnsavedWords) {
  load({"cat", "dog"});
  answer("mouse");
  run(Command::insert_word);
  answer("base.dic");
  keys({key::RIGHT, key::ENTER});  // "Cancel"
  run(Command::load_base);
  EXPECT_TRUE(said_line("Canceled."));
  EXPECT_TRUE(lookup_word(m->dict, "mouse"));
  answer("base.dic");
  keys({key::ENTER});  // "O.K."
  run(Command::load_base);
  EXPECT_FALSE(lookup_word(m->dict, "mouse"));
  EXPECT_EQ(m->dict.changed, 0);
}

TEST_F(BaseDic, ACorruptDictionaryIsFatal) {
  write_file(dir.file("bad.dic"), std::string("\x01\x00\x00", 3) + "cat\xE2\n\n");
  answer("bad.dic");
  push_key(h, key::ESC);  // the key that closes the error box
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(Command::load_base), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_NE(row_text(24).find("!*** ERROR ***! base dictionary \"bad.dic\" corrupt at line 2."), std::string::npos)
      << row_text(24);
  EXPECT_FALSE(h.open);  // the terminal was given back
}

TEST_F(BaseDic, SaveWritesTheFileTheCheckerReads) {
  load({"cat", "dog"});
  answer("mouse");
  run(Command::insert_word);
  EXPECT_EQ(m->dict.changed, CHANGED_BASE);
  answer("new.dic");
  run(Command::save_base);
  EXPECT_TRUE(said_line("Base dictionary written to \"new.dic\" (3 words)."));
  EXPECT_EQ(m->dict.changed, 0);
  {
    auto t = std::make_unique<DictTable>(kavlin_profile);
    EXPECT_EQ(message_of(load_base_dictionary(*t, dir.file("new.dic").c_str())), "");
    EXPECT_TRUE(lookup_word(*t, "mouse"));
    EXPECT_TRUE(lookup_word(*t, "cat"));
  }
  EXPECT_EQ(m->base_name, "new.dic");
}

TEST_F(BaseDic, SaveAsksBeforeOverwritingAndRefusesReadOnlyFiles) {
  load({"cat"});
  write_file(dir.file("old.dic"), "old");
  answer("old.dic");
  keys({key::RIGHT, key::ENTER});  // "Cancel"
  EXPECT_EQ(save_command(*m, WHICH_BASE), SaveResult::nothing);
  EXPECT_EQ(read_file(dir.file("old.dic")), "old");
  answer("old.dic");
  keys({key::ENTER});  // "O.K."
  EXPECT_EQ(save_command(*m, WHICH_BASE), SaveResult::saved);
  EXPECT_NE(read_file(dir.file("old.dic")), "old");

  write_file(dir.file("ro.dic"), "mine");
  ::chmod(dir.file("ro.dic").c_str(), 0444);
  ::chmod(dir.path.c_str(), 0755);
  answer("ro.dic");
  {
    AsOrdinaryUser nobody;
    EXPECT_EQ(save_command(*m, WHICH_BASE), SaveResult::refused);
  }
  EXPECT_TRUE(said_line("The dictionary \"ro.dic\" is READ_ONLY."));
  EXPECT_EQ(color_of("The dictionary \"ro.dic\" is READ_ONLY."), alert_fg());
  EXPECT_EQ(read_file(dir.file("ro.dic")), "mine");
  answer("no/such/dir/x.dic");
  m->dict.changed = CHANGED_BASE;
  EXPECT_EQ(save_command(*m, WHICH_BASE), SaveResult::refused);
  EXPECT_EQ(m->dict.changed, CHANGED_BASE);  // still unsaved
  EXPECT_EQ(said().find("Base dictionary written to \"no/such"), std::string::npos);
}

TEST_F(BaseDic, SaveOfTheUserDictionary) {
  EXPECT_EQ(save_command(*m, WHICH_USER), SaveResult::nothing);
  EXPECT_TRUE(said_line("User dictionary empty."));
  add_entry(m->dict, "zebra", EntryKind::user);
  add_entry(m->dict, "Apple", EntryKind::user);
  answer("mine.dic");
  EXPECT_EQ(save_command(*m, WHICH_USER), SaveResult::saved);
  EXPECT_EQ(read_file(dir.file("mine.dic")), "Apple\nzebra\n");
  EXPECT_TRUE(said_line("User dictionary written to \"mine.dic\" (2 words)."));
  EXPECT_EQ(m->dict.changed & CHANGED_USER, 0);
}

TEST_F(BaseDic, InsertAWord) {
  load({"lock", "locked"});
  answer("locked");  // a form of a known stem, stored as its code
  run(Command::insert_word);
  EXPECT_TRUE(said_line("[locked] exists already.  Insertion failed."));
  answer("dog's");
  run(Command::insert_word);
  EXPECT_EQ(color_of("The apostrophe (') can occur only between letters, never as \"*'s\"."),
            alert_fg());
  EXPECT_TRUE(said_line("[dog's] is not a legitimate word.  Insertion failed."));
  answer("walrus");
  run(Command::insert_word);
  EXPECT_TRUE(said_line("[walrus] ----- inserted into permanent dictionary."));
  EXPECT_EQ(m->dict.base_count, 3u);
  answer("");  // an empty answer cancels
  run(Command::insert_word);
  EXPECT_EQ(lines()[lines().size() - 3], "Canceled.");
}

TEST_F(BaseDic, DeleteAWord) {
  run(Command::delete_word);
  EXPECT_TRUE(said_line("Base dictionary empty."));
  load({"cat", "dog"});
  add_entry(m->dict, "qzx", EntryKind::user);
  run(Command::delete_word);
  EXPECT_TRUE(said_line("UserDic must be empty."));
  EXPECT_EQ(color_of("UserDic must be empty."), alert_fg());
  clear_words(m->dict, WHICH_USER);
  answer("dog");
  run(Command::delete_word);
  EXPECT_TRUE(said_line("[dog] ----- deleted."));
  answer("dog");
  run(Command::delete_word);
  EXPECT_TRUE(said_line("[dog] does not exist.  Deletion failed."));
  EXPECT_EQ(count_words(m->dict, WHICH_BASE), 1u);
}

TEST_F(BaseDic, DeleteWordsFromAList) {
  load({"cat", "dog", "mouse", "horse", "cow", "caf\x82"});
  write_file(dir.file("gone.txt"), "  cat extra text\r\ncaf\xc3\xa9\r\nwombat\r\n\r\nmouse\r\n");  // UTF-8, CR LF
  answer("gone.txt");
  run(Command::delete_words);
  EXPECT_NE(said().find("[wombat] doesn't exist\n"), std::string::npos) << said();
  EXPECT_TRUE(said_line("2 words deleted."));  // the blank line ended the list
  EXPECT_TRUE(lookup_word(m->dict, "mouse"));
  EXPECT_FALSE(lookup_word(m->dict, "caf\x82"));
  write_file(dir.file("gone.txt"), "mouse\nx\nhorse\n");
  answer("gone.txt");
  run(Command::delete_words);
  EXPECT_TRUE(said_line("1 words deleted."));  // so did the one-letter word
  answer("none.txt");
  run(Command::delete_words);
  EXPECT_TRUE(said_line("Can't open \"none.txt\"."));
  EXPECT_EQ(count_words(m->dict, WHICH_BASE), 3u);
}

TEST_F(BaseDic, WordsInLaTeXNotationAreTheirLetters) {
  load({"cat"});
  answer("Schr\\\"odinger");
  run(Command::insert_word);
  EXPECT_TRUE(said_line("[Schr\x94" "dinger] ----- inserted into permanent dictionary.")) << said();
  EXPECT_TRUE(lookup_word(m->dict, "Schr\x94" "dinger"));
  answer("Schr{\\\"o}dinger");
  run(Command::insert_word);
  EXPECT_TRUE(said_line("[Schr\x94" "dinger] exists already.  Insertion failed."));
  answer("na\\\"{\\i}ve");
  run(Command::insert_word);
  EXPECT_TRUE(lookup_word(m->dict, "na\x8bve"));
  answer("caf\\e");  // no letter: refused with the reason
  run(Command::insert_word);
  EXPECT_TRUE(said_line("Wrong (La)TeX command in word.")) << said();
  EXPECT_TRUE(said_line("[caf\\e] is not a legitimate word.  Insertion failed."));
  // Find: the letter commands are letters, the pattern's escapes stay escapes.
  answer("Schr\\\"o*");
  run(Command::find_base);
  EXPECT_TRUE(said_line("1 words in BaseDic match the pattern <Schr\x94*>.")) << said();
  EXPECT_TRUE(said_line("Schr\x94" "dinger"));
  answer("[a-z]a\\\"\\i?e\\*");
  run(Command::count_base);
  EXPECT_TRUE(said_line("0 words in BaseDic match the pattern <[a-z]a\x8b?e\\*>.")) << said();
  answer("Schr\\\"{o}dinger");
  run(Command::delete_word);
  EXPECT_TRUE(said_line("[Schr\x94" "dinger] ----- deleted."));
  write_file(dir.file("gone.txt"), "na\\\"{\\i}ve\n");
  answer("gone.txt");
  run(Command::delete_words);
  EXPECT_TRUE(said_line("1 words deleted.")) << said();
  EXPECT_EQ(count_words(m->dict, WHICH_BASE), 1u);
}

TEST_F(BaseDic, CountWithTheRecountAndWithPatterns) {
  run(Command::count_base);
  EXPECT_EQ(lines(), (std::vector<std::string>{"Base dictionary empty.", "", ""}));
  load({"cat", "cats", "dog", "lock", "locked", "unlock", "unlocked"});
  answer("*");
  run(Command::count_base);
  EXPECT_TRUE(said_line("7 words in BaseDic match the pattern <*>."));
  EXPECT_EQ(color_of("7 words in BaseDic match the pattern <*>."), prompt_fg());
  answer("*lock*");
  run(Command::count_base);
  EXPECT_TRUE(said_line("4 words in BaseDic match the pattern <*lock*>."));
  answer("[a-c]?t");
  run(Command::count_base);
  EXPECT_TRUE(said_line("1 words in BaseDic match the pattern <[a-c]?t>."));
  answer("[z-");
  run(Command::count_base);
  EXPECT_TRUE(said_line("[z- is not legal expression."));
  add_entry(m->dict, "lockx", EntryKind::user);
  answer("lock*");
  run(Command::count_both);
  EXPECT_TRUE(said_line("3 words in Base/User-Dic match the pattern <lock*>.")) << said();
  answer("*");
  run(Command::count_user);
  EXPECT_TRUE(said_line("1 words in UserDic match the pattern <*>."));
}

TEST_F(BaseDic, TheRecountCatchesACountThatIsWrong) {
  load({"cat", "dog"});
  ++m->dict.base_count;
  answer("*");
  push_key(h, key::ESC);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(Command::count_base), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_NE(row_text(24).find("base dictionary corrupt"), std::string::npos);
}

TEST_F(BaseDic, FindShowsAtMost80WordsInByteOrder) {
  std::vector<std::string> words = generated_words(1000);
  load(words);
  answer("*");
  run(Command::find_base);
  EXPECT_TRUE(said_line("1000 words in BaseDic match the pattern <*>."));
  EXPECT_EQ(color_of("Only 80 words will be displayed."), alert_fg());
  std::vector<std::string> l = lines();
  auto at = std::find(l.begin(), l.end(), "Only 80 words will be displayed.");
  ASSERT_NE(at, l.end());
  std::vector<std::string> shown(at + 1, at + 81);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  for (const std::string& w : shown) EXPECT_NE(std::find(words.begin(), words.end(), w), words.end()) << w;
  EXPECT_EQ(*(at + 81), "");
  answer("q?ab");
  run(Command::find_base);
  EXPECT_TRUE(said_line("26 words in BaseDic match the pattern <q?ab>.")) << said();
  EXPECT_TRUE(said_line("qaab"));
}

TEST_F(BaseDic, ClearSaysWhatWent) {
  load({"cat", "dog"});
  add_entry(m->dict, "qzx", EntryKind::user);
  m->dict.changed = 0;
  run(Command::clear_user);
  EXPECT_TRUE(said_line("User dictionary cleared (1 words)."));
  run(Command::clear_user);
  EXPECT_TRUE(said_line("User dictionary empty."));
  run(Command::clear_base);
  EXPECT_TRUE(said_line("Base dictionary cleared (2 words)."));
  run(Command::clear_both);
  EXPECT_TRUE(said_line("Base/User dictionary empty."));
  for (auto* b : m->dict.slot) EXPECT_EQ(b, nullptr);
}

TEST_F(BaseDic, ClearAsksWhenTheWordsWereNeverSaved) {
  load({"cat"});
  answer("dog");
  run(Command::insert_word);
  keys({key::RIGHT, key::ENTER});
  run(Command::clear_base);
  EXPECT_TRUE(lookup_word(m->dict, "dog"));
  keys({key::ENTER});
  run(Command::clear_base);
  EXPECT_TRUE(said_line("Base dictionary cleared (2 words)."));
  EXPECT_EQ(m->dict.changed, 0);
}

}  // namespace
