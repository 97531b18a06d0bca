// The UserDic and Utilities menus' own commands.
#include <array>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

#include "dict/enumerate.h"
#include "manager_fixture.h"

namespace {

struct UserDic : ManagerTest {
  void read(const std::string& name, const std::string& text) {
    write_file(dir.file(name), text);
    answer(name);
    EXPECT_EQ(run(Command::read_user), -1);
  }
};

TEST_F(UserDic, ReadAddsOnlyTheWordsNoDictionaryKnows) {
  std::vector<std::string> known = generated_words(40, 'k'), unknown = generated_words(60, 'u');
  write_dictionary(dir.file("base.dic"), known);
  answer("base.dic");
  run(Command::load_base);
  std::string text;
  for (int i = 0; i < 100; ++i) text += (i % 5 < 2 ? known[i / 5 * 2 + i % 5] : unknown[i / 5 * 3 + i % 5 - 2]) + " ";
  read("text.txt", text + "\nx it's a rock'n roll, 123 and " + std::string(45, 'q') + "\n");
  // "it" (not "it's"), "rock" (not "rock'n"), "roll" and "and" are new too; "x", "a", 123, the
  // 45 letters and the known words are not.
  EXPECT_TRUE(said_line("64 words read into user dictionary from the file")) << said();
  EXPECT_TRUE(said_line("  \"text.txt\"."));
  EXPECT_EQ(color_of("  \"text.txt\"."), prompt_fg());
  EXPECT_EQ(m->dict.user_count, 64);
  EXPECT_EQ(m->dict.changed, 0);  // it holds just what the file gave: nothing to save
  EXPECT_EQ(m->user_name, "text.txt");
  read("more.txt", "wombat\n");
  EXPECT_EQ(m->dict.changed, CHANGED_USER);  // now it holds more than one file's words
}

TEST_F(UserDic, ReadRefusesMissingAndBinaryFiles) {
  write_file(dir.file("bin.dat"), std::string("text\0more", 9));
  answer("none.txt");
  run(Command::read_user);
  EXPECT_TRUE(said_line("Can't open \"none.txt\"."));
  answer("bin.dat");
  run(Command::read_user);
  EXPECT_TRUE(said_line("\"bin.dat\" is not a text file (a NUL byte at offset 4)."));
  EXPECT_EQ(color_of("\"bin.dat\" is not a text file (a NUL byte at offset 4)."), alert_fg());
  write_file(dir.file("late.dat"), std::string(5000, 'a') + std::string(1, '\0') + " qqword\n");  // past the first KB
  answer("late.dat");
  run(Command::read_user);
  EXPECT_TRUE(said_line("\"late.dat\" is not a text file (a NUL byte at offset 5000)."));
  answer(".");
  run(Command::read_user);
  EXPECT_TRUE(said_line("\".\" is a directory."));
  EXPECT_EQ(m->dict.user_count, 0);
}

TEST_F(UserDic, ReadTakesLaTeXRulesForTexFiles) {
  m->cfg.scan.math_ignore = m->cfg.scan.percent_ignore = true;
  const std::string text = "\\begin{document} qwerty $zxcvb$ % asdfg\n\\end{document}\n";
  read("paper.tex", text);
  EXPECT_EQ(m->dict.user_count, 1);  // qwerty: math, the comment and commands are skipped
  clear_words(m->dict, WHICH_USER);
  read("paper.txt", text);
  EXPECT_GT(m->dict.user_count, 3);  // plain text: begin, document, zxcvb, asdfg, end ...
  clear_words(m->dict, WHICH_USER);
  m->options.t_off = true;  // -t-
  read("paper.tex", text);
  EXPECT_GT(m->dict.user_count, 3);
}

// Code gives the words of its comments and strings, less the names its
// code uses; a script says what it is by its first line.
TEST_F(UserDic, ReadTakesOnlyTheProseOfCode) {
  read("tool.py", "qqname = 1  # qqname qqword\nprint('qqtext')\n");
  EXPECT_EQ(m->dict.user_count, 2);  // qqword, qqtext
  clear_words(m->dict, WHICH_USER);
  read("tool", "#!/usr/bin/perl\nmy $qqname; # qqword\n");
  EXPECT_EQ(m->dict.user_count, 1);
}

TEST_F(UserDic, ReadDecidesEachFilesEncodingUnlessEncIsGiven) {
  const std::string latin1 = "caf\xe9 cr\xe8me\n", utf8 = "caf\xc3\xa9 cr\xc3\xa8me\n";
  // Found to be UTF-8: letters as kavlin sees them, the curly apostrophe
  // inside a word, a word with a letter code page 437 lacks left out whole.
  read("utf8.txt", utf8 + "wasn\xe2\x80\x99t \xc3\x80" "bout \xe2\x80\x94 Zo\xc3\xab\n");
  EXPECT_TRUE(lookup_word(m->dict, "caf\x82"));
  EXPECT_TRUE(lookup_word(m->dict, "cr\x8ame"));
  EXPECT_TRUE(lookup_word(m->dict, "wasn't"));
  EXPECT_TRUE(lookup_word(m->dict, "Zo\x89"));
  EXPECT_EQ(m->dict.user_count, 4);
  clear_words(m->dict, WHICH_USER);
  read("latin1.txt", latin1);  // not UTF-8: code page 437, where E9 and E8 are no letters
  EXPECT_FALSE(lookup_word(m->dict, "caf\x82"));
  clear_words(m->dict, WHICH_USER);
  m->options.encoding = Encoding::latin1;  // -enc latin1
  read("latin1.txt", latin1);
  EXPECT_TRUE(lookup_word(m->dict, "caf\x82"));
  EXPECT_TRUE(lookup_word(m->dict, "cr\x8ame"));
  EXPECT_EQ(m->dict.user_count, 2);
}

TEST_F(UserDic, AFullUserDictionaryGoesToTheBaseAndTheReadGoesOn) {
  std::string text;
  for (const std::string& w : generated_words(MAX_USER_WORDS + 10)) text += w + "\n";
  read("many.txt", text);
  EXPECT_TRUE(said_line("UserDic *FULL* at line 5001 of \"many.txt\".")) << said();
  EXPECT_TRUE(said_line("5000 words moved from UserDic to BaseDic."));
  EXPECT_EQ(m->dict.user_count, 10);
  EXPECT_EQ(m->dict.base_count, static_cast<std::uint32_t>(MAX_USER_WORDS));
  EXPECT_TRUE(m->dict.changed & CHANGED_BASE);
}

TEST_F(UserDic, MergeMakesTheUserWordsBaseWords) {
  run(Command::merge_user);
  EXPECT_EQ(lines(), (std::vector<std::string>{"User dictionary empty.", "", ""}));
  write_dictionary(dir.file("base.dic"), {"cat", "dog"});
  answer("base.dic");
  run(Command::load_base);
  read("w.txt", "qwerty asdfgh\n");
  run(Command::merge_user);
  EXPECT_TRUE(said_line("2 words moved from UserDic to BaseDic."));
  EXPECT_TRUE(said_line("You may want to execute the menu item [BaseDic][Optimize] right now."));
  EXPECT_EQ(m->dict.changed, CHANGED_BASE);
  run(Command::count_user);
  EXPECT_TRUE(said_line("User dictionary empty."));
  answer("*");
  run(Command::count_base);
  EXPECT_TRUE(said_line("4 words in BaseDic match the pattern <*>."));
}

TEST_F(UserDic, LegalCharactersEightToALine) {
  run(Command::legal_characters);
  std::vector<std::string> l = lines();
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[0], "Legal characters allowed in words:");
  EXPECT_EQ(color_of(l[0]), prompt_fg());
  EXPECT_EQ(l[1], "  65=A    66=B    67=C    68=D    69=E    70=F    71=G    72=H  ");
  auto special = std::find(l.begin(), l.end(), "Special characters:");
  ASSERT_NE(special, l.end());
  EXPECT_EQ((special + 1)->substr(0, 8), "  32=   ");
  EXPECT_NE(said().find(" 225=\xE1  "), std::string::npos);  // the sharp s of code page 437
}

TEST_F(UserDic, LegitimacySaysWhyAWordIsNot) {
  answer("dog's");
  run(Command::legitimacy);
  std::vector<std::string> l = lines();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "The apostrophe (') can occur only between letters, never as \"*'s\".");
  EXPECT_EQ(l[1], "[dog's] is NOT legitimate.");
  answer("don't");
  run(Command::legitimacy);
  EXPECT_TRUE(said_line("[don't] is legitimate."));
  EXPECT_EQ(color_of("[don't] is legitimate."), prompt_fg());
}

TEST_F(UserDic, DirectoryListsTheMatchingFiles) {
  ScopedEnv utf8{"LC_ALL", "C.UTF-8"};
  m->dirs.program_dir = std::string(KAVLIN_HLP_DIR) + "/";  // the program's own files are not the user's
  write_file(dir.file("b.txt"), "12345");
  write_file(dir.file("a.txt"), "1");
  write_file(dir.file("caf\xC3\xA9.txt"), "");
  write_file(dir.file("c.tex"), "");
  write_file(dir.file(".hidden.txt"), "");
  std::filesystem::create_directory(dir.file("d.txt"));
  std::filesystem::create_directory(dir.file("sub"));
  write_file(dir.file("sub/a-rather-long-name-of-a-file.txt"), "");
  write_file(dir.file("sub/big.txt"), "");
  std::filesystem::resize_file(dir.file("sub/big.txt"), 50125913);
  const std::time_t when = 1798761600;  // 2027-01-01 00:00 UTC
  ::utimensat(AT_FDCWD, dir.file("a.txt").c_str(), std::array<timespec, 2>{{{when, 0}, {when, 0}}}.data(), 0);
  ScopedEnv utc{"TZ", "UTC"};
  ::tzset();
  answer("*.TXT [x *.tex sub/*.txt");
  run(Command::directory);
  std::vector<std::string> l = lines();
  const std::vector<std::string> expected = {
      "Files matching [*.TXT]:",
      "a.txt             1 2027-01-01 00:00",
      "b.txt             5 ",
      "caf\x82.txt          0 ",  // the UTF-8 name as the screen shows it
      "[[x] is NOT legal pattern",
      "Files matching [*.tex]:",
      "c.tex             0 ",
      "Files matching [sub/*.txt]:",
      "a-rather-long-name-of-a-file.txt        0 ",
      "big.txt                         50125913 ",
  };
  ASSERT_GE(l.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(l[i].substr(0, expected[i].size()), expected[i]) << i;
  EXPECT_EQ(color_of(l[0]), prompt_fg());
  EXPECT_EQ(m->cfg.file_patterns, "*.TXT [x *.tex sub/*.txt");
  answer("nosuch/*.txt");
  run(Command::directory);
  EXPECT_TRUE(said_line("Can't read the folder of [nosuch/*.txt]: No such file or directory."));
}

TEST_F(UserDic, DirectoryKeepsAtMost64FilesOfADirectory) {
  m->dirs.program_dir = m->dirs.home_dir;
  for (int i = 100; i < 170; ++i) write_file(dir.path + "/f" + std::to_string(i) + ".txt", "");
  answer("*.txt");
  run(Command::directory);
  std::vector<std::string> l = lines();
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("f1", 0) == 0; }), 64);
  EXPECT_TRUE(said_line("More than 64 files match [*.txt]."));
  EXPECT_TRUE(said_line("Some files are not picked up."));
  EXPECT_FALSE(said_line("f169.txt"));
}

}  // namespace
