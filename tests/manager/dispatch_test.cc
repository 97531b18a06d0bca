// The manager's menus and what each of their numbers runs.
#include "dict/enumerate.h"
#include "help_seek.h"
#include "manager_fixture.h"
#include "screen/help_file.h"

namespace {

struct Dispatch : ManagerTest {
  // The first line of the help window on screen: the row under its frame's
  // top left corner (an open pull-down's frame starts on row 1).
  std::string help_title() const {
    for (int r = 2; r < 24; ++r) {
      std::string row = row_text(r);
      std::size_t left = row.find("\xDA\xC4");
      if (left == std::string::npos) continue;
      std::string line = row_text(r + 1).substr(left + 1);
      line = line.substr(line.find_first_not_of(' '));
      return line.substr(0, line.find("  "));
    }
    return "";
  }
};

TEST_F(Dispatch, CommandsThatFindTheirDictionaryEmpty) {
  using enum Command;
  const std::pair<Command, const char*> cases[] = {
      {save_base, "Base dictionary empty."},     {delete_word, "Base dictionary empty."},
      {delete_words, "Base dictionary empty."},  {count_base, "Base dictionary empty."},
      {find_base, "Base dictionary empty."},     {clear_base, "Base dictionary empty."},
      {optimize_base, "Base dictionary empty."}, {expand_base, "Base dictionary empty."},
      {save_user, "User dictionary empty."},     {count_user, "User dictionary empty."},
      {find_user, "User dictionary empty."},     {clear_user, "User dictionary empty."},
      {merge_user, "User dictionary empty."},    {count_both, "Base/User dictionary empty."},
      {find_both, "Base/User dictionary empty."}, {clear_both, "Base/User dictionary empty."},
  };
  for (const auto& [command, message] : cases) {
    work_clear(m->v, m->work);
    EXPECT_EQ(run(command), -1);
    EXPECT_EQ(lines(), (std::vector<std::string>{message, "", ""})) << static_cast<int>(command);
    EXPECT_EQ(color_of(message), m->v.roles[ROLE_WORK].fg);
  }
}

// A place of the bar is its item's, and a title or a place past the items
// holds none.
TEST_F(Dispatch, PlacesOfTheBarHoldTheirItems) {
  const MenuItem* expand = menu_item(1, 10);
  ASSERT_NE(expand, nullptr);
  EXPECT_EQ(expand->command, Command::expand_base);
  EXPECT_EQ(menu_help_topic(1, 10), 110);
  EXPECT_EQ(menu_help_topic(1, 0), 100);
  EXPECT_EQ(menu_item(4, 3)->command, Command::keyboard_and_mouse);
  EXPECT_EQ(menu_help_topic(4, 3), 403);
  for (auto [title, item] : {std::pair{0, 0}, {0, 5}, {1, 11}, {2, 7}, {3, 6}, {4, 6}, {5, 1}, {-1, 1}})
    EXPECT_EQ(menu_item(title, item), nullptr) << title << " " << item;
  EXPECT_TRUE(lines().empty());
  run(Command::legal_characters);
  EXPECT_EQ(lines()[0], "Legal characters allowed in words:");
  run(Command::clear_screen);  // Clear Screen
  EXPECT_TRUE(lines().empty());
  run(Command::save_screen);  // Save Screen
  EXPECT_EQ(lines()[0], "Screen buffer empty.");
}

TEST_F(Dispatch, F1AndTheHelpMenuShowTheirTopics) {
  // Each script ends with the help window open, as the user sees it.
  const std::pair<std::vector<std::uint16_t>, const char*> cases[] = {
      {{key::F1}, "Help=F1"},                                              // 400
      {{key::HOME, key::F1}, "File"},                                      // 0
      {{key::LEFT, key::LEFT, key::DOWN, key::DOWN, key::DOWN, key::DOWN, key::F1}, "UserDic Find"},  // 204
      {{key::HOME, key::RIGHT, key::DOWN, key::END, key::F1}, "BaseDic Expand"},  // 110
      {{key::DOWN, key::ENTER}, "Help About"},                             // 401
      {{key::DOWN, key::DOWN, key::DOWN, key::ENTER}, "Keyboard and mouse"},  // 403: topic 4030
      {{key::DOWN, key::END, key::UP, key::ENTER}, "Configuration"},       // 404: topic 4040
      {{key::DOWN, key::END, key::ENTER}, "Manual"},                       // 405: topic 4050
  };
  for (const auto& [script, title] : cases) {
    start();
    for (auto k : script) push_key(h, k);
    EXPECT_EQ(menus(), EXIT_SCRIPT_ENDED);
    EXPECT_EQ(help_title(), title);
  }
}

TEST_F(Dispatch, ShiftAndTheScrollKeysMoveTheWorkArea) {
  for (int i = 0; i < 40; ++i) say(*m, "line %d\n", i);
  zflush(m->v);
  EXPECT_EQ(row_text(22).substr(0, 7), "       ");  // the open line at the bottom
  push_key(h, key::PGUP);
  EXPECT_EQ(menus(), EXIT_SCRIPT_ENDED);
  EXPECT_EQ(row_text(1).substr(0, 8), "line 0  ");
  push_key(h, key::DOWN, MOD_SHIFT);
  menus();
  EXPECT_EQ(row_text(1).substr(0, 8), "line 1  ");
  push_key(h, key::WHEEL_DOWN);
  menus();
  EXPECT_EQ(row_text(1).substr(0, 8), "line 4  ");
  EXPECT_FALSE(m->bar.at.open);
}

TEST_F(Dispatch, ADictionaryBuiltFromAWordListByTheMenusAlone) {
  write_file(dir.file("words.txt"), "cat\ncats\ndog\ndogs\nlock\nlocked\nunlock\nhappy\nunhappy\n");
  keys({key::HOME, key::RIGHT, key::RIGHT, key::ENTER, key::ENTER});  // UserDic Read
  answer("words.txt");
  keys({key::DOWN, key::END, key::ENTER});                   // UserDic Merge to BaseDic
  keys({key::LEFT, key::DOWN, key::END, key::UP, key::ENTER});  // BaseDic Optimize
  keys({key::DOWN, key::HOME, key::DOWN, key::ENTER});       // BaseDic Save
  answer("mine.dic");
  keys({key::alt('x')});                                        // nothing is left unsaved: no question
  EXPECT_EQ(menus(), 0);
  EXPECT_TRUE(said_line("9 words read into user dictionary from the file")) << said();
  EXPECT_TRUE(said_line("9 words moved from UserDic to BaseDic."));
  EXPECT_TRUE(said_line("Done.  5 words absorbed."));
  EXPECT_TRUE(said_line("Base dictionary written to \"mine.dic\" (9 words)."));
  EXPECT_FALSE(h.open);

  auto t = std::make_unique<DictTable>(kavlin_profile);
  EXPECT_EQ(message_of(load_base_dictionary(*t, dir.file("mine.dic").c_str())), "");
  for (const char* w : {"cat", "cats", "dogs", "unlock", "unhappy", "locked"}) EXPECT_TRUE(lookup_word(*t, w)) << w;
  EXPECT_FALSE(lookup_word(*t, "mouse"));
}

}  // namespace

namespace {

TEST_F(Dispatch, ALongResultIsCutNotFatal) {
  say(*m, "%s", std::string(400, 'x').c_str());
  EXPECT_EQ(lines()[3], std::string(80, 'x'));
  EXPECT_EQ(lines()[4], "");  // 320 characters: four lines, and nothing more
}

}  // namespace

namespace {

TEST_F(Dispatch, EveryTitleAndItemHasItsHelpTopic) {
  std::vector<int> topics = {4030, 4040, 4050};
  for (int t = 0; t < static_cast<int>(m->bar.menus.size()); ++t)
    for (int i = 0; i <= m->bar.menus[t].items(); ++i) topics.push_back(menu_help_topic(t, i));
  EXPECT_EQ(topics.size(), 3u + 5 + 4 + 10 + 6 + 5 + 5);
  for (int topic : topics) {
    HelpTopic page;
    ASSERT_EQ(read_help_topic(vocabox_profile, m->dirs.program_dir + "kavlin.hlp", topic, HELP_SEEK, page),
              HelpStatus::found)
        << topic;
    EXPECT_GT(page.lines.size(), 2u) << topic;
    EXPECT_LE(page.lines.size(), 100u) << topic;  // the manager's viewer keeps at most 100 lines
    for (const std::string& line : page.lines) EXPECT_EQ(line.find("comes with the dictionary manager"), std::string::npos);
  }
}

}  // namespace
