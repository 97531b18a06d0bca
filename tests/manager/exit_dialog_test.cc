// Alt-X and File Exit: nothing that changed is lost without the question.
#include <filesystem>
#include <sys/stat.h>

#include "manager/exit_dialog.h"
#include "manager_fixture.h"

namespace {

struct Exit : ManagerTest {
  // Leaves through the dialog; the exit status, or -1 when the user stayed.
  int leave() {
    try {
      exit_dialog(*m);
    } catch (const FatalExit& e) {
      return e.status;
    }
    return -1;
  }
  void change_base() {
    write_dictionary(dir.file("base.dic"), {"cat"});
    answer("base.dic");
    run(Command::load_base);
    answer("dog");
    run(Command::insert_word);
  }
};

TEST_F(Exit, NothingChangedLeavesAtOnce) {
  EXPECT_EQ(leave(), 0);
  EXPECT_FALSE(h.open);
}

TEST_F(Exit, TheChoicesNameWhatChanged) {
  change_base();
  add_entry(m->dict, "qzx", EntryKind::user);
  push_key(h, key::ESC);
  EXPECT_EQ(leave(), -1);
  EXPECT_TRUE(said_line("Exit canceled."));
  // Layout 2: one choice every second row, "Save changes?" above them.
  push_key(h, key::END);
  push_key(h, key::ENTER);  // "Cancel"
  EXPECT_EQ(leave(), -1);
  std::string screen;
  for (int r = 0; r < 25; ++r) screen += row_text(r) + "\n";
  for (const char* label : {"Save changes?", " Save BaseDic & Exit ", " Save UserDic & Exit ", " Save Base/UserDic & Exit ",
                            " Don't save & Exit ", " Cancel "})
    EXPECT_NE(screen.find(label), std::string::npos) << label;
}

TEST_F(Exit, DontSaveLeavesTheFilesAsTheyWere) {
  change_base();
  std::string before = read_file(dir.file("base.dic"));
  keys({key::DOWN, key::ENTER});  // "Don't save & Exit"
  EXPECT_EQ(leave(), 0);
  EXPECT_EQ(read_file(dir.file("base.dic")), before);
}

TEST_F(Exit, SaveAndExit) {
  change_base();
  keys({key::ENTER});  // "Save BaseDic & Exit"
  answer("base.dic");
  keys({key::ENTER});  // overwrite: O.K.
  EXPECT_EQ(leave(), 0);
  auto t = std::make_unique<DictTable>(vocabox_profile);
  EXPECT_EQ(message_of(load_base_dictionary(*t, dir.file("base.dic").c_str())), "");
  EXPECT_TRUE(lookup_word(*t, "dog"));
}

TEST_F(Exit, BothAreSavedBaseFirst) {
  change_base();
  add_entry(m->dict, "qzx", EntryKind::user);
  keys({key::DOWN, key::DOWN, key::ENTER});  // "Save Base/UserDic & Exit"
  answer("new.dic");
  answer("mine.dic");
  EXPECT_EQ(leave(), 0);
  EXPECT_EQ(read_file(dir.file("mine.dic")), "qzx\n");
  auto t = std::make_unique<DictTable>(vocabox_profile);
  EXPECT_EQ(message_of(load_base_dictionary(*t, dir.file("new.dic").c_str())), "");
  EXPECT_EQ(t->base_count, 2u);
}

TEST_F(Exit, AReadOnlyFileBringsTheDialogBack) {
  change_base();
  write_file(dir.file("ro.dic"), "mine");
  ::chmod(dir.file("ro.dic").c_str(), 0444);
  ::chmod(dir.path.c_str(), 0755);
  keys({key::ENTER});  // save the base
  answer("ro.dic");
  push_key(h, key::ESC);  // "Hit any key"
  keys({key::ENTER});  // the dialog again, on the save it offered
  answer("other.dic");
  ::chmod(dir.path.c_str(), 0777);
  int status;
  {
    AsOrdinaryUser nobody;
    status = leave();
  }
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(said_line("The dictionary \"ro.dic\" is READ_ONLY."));
  EXPECT_TRUE(said_line("Give another name if you want to save it.  Hit any key..."));
  EXPECT_EQ(read_file(dir.file("ro.dic")), "mine");
  EXPECT_TRUE(std::filesystem::exists(dir.file("other.dic")));
}

TEST_F(Exit, ACancelledSaveBringsTheDialogBack) {
  change_base();
  keys({key::ENTER});       // save the base ...
  push_key(h, key::ESC);    // ... but the name box is emptied
  push_key(h, key::ESC);    // and cancelled
  keys({key::END, key::ENTER});  // the dialog again: Cancel
  EXPECT_EQ(leave(), -1);
  EXPECT_TRUE(said_line("Canceled."));
  EXPECT_TRUE(said_line("Exit canceled."));
  EXPECT_EQ(m->dict.changed, CHANGED_BASE);
  EXPECT_EQ(m->exit_choice, 0);
}

TEST_F(Exit, AltXInTheMenusRunsTheDialog) {
  change_base();
  keys({key::alt('x'), key::ESC});
  EXPECT_EQ(menus(), EXIT_SCRIPT_ENDED);
  EXPECT_TRUE(said_line("Exit canceled."));
  keys({key::HOME, key::DOWN, key::END, key::ENTER, key::DOWN, key::ENTER});  // File Exit, Don't save
  EXPECT_EQ(menus(), 0);
}

}  // namespace
