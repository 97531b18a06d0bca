// Optimize and Expand from the BaseDic menu.
#include <filesystem>
#include <sys/stat.h>

#include "dict/enumerate.h"
#include "manager_fixture.h"

namespace {

struct WholeDic : ManagerTest {
  void load(const std::vector<std::string>& words) {
    write_dictionary(dir.file("base.dic"), words);
    answer("base.dic");
    EXPECT_EQ(run(Command::load_base), -1);
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(WholeDic, OptimizeAbsorbsFormsIntoTheirStems) {
  load({"cat"});
  write_file(dir.file("w.txt"), "happy\nhappiness\nunhappy\nlock\nlocks\n");
  answer("w.txt");
  run(Command::read_user);  // into the user dictionary, every word an entry of its own
  run(Command::optimize_base);
  EXPECT_TRUE(said_line("UserDic must be empty."));
  EXPECT_EQ(color_of("UserDic must be empty."), alert_fg());
  run(Command::merge_user);
  std::uint32_t before = count_words(m->dict, WHICH_BASE);
  run(Command::optimize_base);
  EXPECT_TRUE(said_line("Done.  3 words absorbed.")) << said();
  EXPECT_EQ(color_of("Done.  3 words absorbed."), prompt_fg());
  EXPECT_EQ(count_words(m->dict, WHICH_BASE), before);
  std::vector<std::string> words;
  bucket_words(m->dict.profile, m->dict.slot[word_hash("happy")], WHICH_BASE, words);
  EXPECT_NE(std::find(words.begin(), words.end(), "unhappy"), words.end());
  m->dict.changed = 0;
  run(Command::optimize_base);
  EXPECT_TRUE(said_line("Done.  0 words absorbed."));
  EXPECT_EQ(m->dict.changed, 0);
}

TEST_F(WholeDic, OptimizeAndExpandOnTwelveThousandWords) {
  std::vector<std::string> words = generated_words(12000);
  load(words);
  run(Command::optimize_base);
  EXPECT_TRUE(said_line("Done.  0 words absorbed."));
  write_file(dir.file("ktemp.3"), "mine");  // three runs: a fourth name is never needed
  answer("all.txt");
  run(Command::expand_base);
  EXPECT_TRUE(said_line("12000 words written to \"all.txt\" in UTF-8.")) << said();
  std::sort(words.begin(), words.end());
  std::string expected;
  for (const std::string& w : words) expected += w + "\n";
  EXPECT_EQ(read_file(dir.file("all.txt")), expected);
  EXPECT_EQ(files(), (std::vector<std::string>{"all.txt", "base.dic", "ktemp.3"}));  // the run files are gone
  write_file(dir.file("ktemp.2"), "mine");  // ... but a third one is
  answer("all.txt");
  keys({key::ENTER});
  run(Command::expand_base);
  EXPECT_NE(said().find("cannot create the run file \"ktemp.2\""), std::string::npos);
  EXPECT_EQ(read_file(dir.file("all.txt")), expected);
}

TEST_F(WholeDic, ExpandAsksBeforeOverwritingAndRefusesReadOnlyFiles) {
  load({"cat", "dog"});
  write_file(dir.file("old.txt"), "old");
  answer("old.txt");
  keys({key::RIGHT, key::ENTER});
  run(Command::expand_base);
  EXPECT_TRUE(said_line("Canceled."));
  EXPECT_EQ(read_file(dir.file("old.txt")), "old");
  answer("old.txt");
  keys({key::ENTER});
  run(Command::expand_base);
  EXPECT_EQ(read_file(dir.file("old.txt")), "cat\ndog\n");

  ::chmod(dir.file("old.txt").c_str(), 0444);
  ::chmod(dir.path.c_str(), 0755);
  answer("old.txt");
  {
    AsOrdinaryUser nobody;
    run(Command::expand_base);
  }
  EXPECT_TRUE(said_line("The file \"old.txt\" is READ_ONLY."));
  EXPECT_EQ(color_of("The file \"old.txt\" is READ_ONLY."), alert_fg());
}

TEST_F(WholeDic, ExpandWritesUtf8UnlessAnEncodingIsAskedFor) {
  load({"caf\x82", "na\x8Bve"});
  answer("all.txt");
  run(Command::expand_base);
  EXPECT_TRUE(said_line("2 words written to \"all.txt\" in UTF-8.")) << said();
  EXPECT_EQ(read_file(dir.file("all.txt")), "caf\xC3\xA9\nna\xC3\xAFve\n");
  m->options.encoding = Encoding::cp437;
  answer("all.txt");
  keys({key::ENTER});
  run(Command::expand_base);
  EXPECT_TRUE(said_line("2 words written to \"all.txt\" in code page 437.")) << said();
  EXPECT_EQ(read_file(dir.file("all.txt")), "caf\x82\nna\x8Bve\n");
}

TEST_F(WholeDic, ExpandNeverTouchesAFileNamedLikeItsRunFiles) {
  load(generated_words(6000));
  write_file(dir.file("ktemp.1"), "mine");
  answer("all.txt");
  run(Command::expand_base);
  EXPECT_NE(said().find("The words could not be written: cannot create the run file \"ktemp.1\""), std::string::npos)
      << said();
  EXPECT_EQ(read_file(dir.file("ktemp.1")), "mine");
  EXPECT_EQ(files(), (std::vector<std::string>{"base.dic", "ktemp.1"}));
}

}  // namespace
