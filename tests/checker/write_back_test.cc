// A whole check-and-save with a kill, or a failure, at each system call that
// writes, links or renames: every file stays whole, old or new, and the next
// run finds nothing in its way.
#include <filesystem>

#include "base/path_helpers.h"
#include "check_fixture.h"
#include "checker/temp_file.h"
#include "dict/word_lists.h"

namespace {

const std::string OLD = "Teh cat\nsat on the mat\n", NEW = "The cat\nsat on the mat\n", OLDER = "older backup\n";
const std::string OLD_USER = "old\n", NEW_USER = "added\nold\n", OLD_FILE = "fileword\n", NEW_FILE = "added\nfileword\n";

struct WriteBack : CheckFixture {
  std::string user = dir.file("u.dic"), file = dir.file("in.dic");
  DictionaryList list;

  void set_up_files() {
    for (const std::string& name : names_in(dir.path)) std::filesystem::remove_all(dir.file(name));
    write_file(input, OLD);
    write_file(input + ".bak", OLDER);
    write_file(user, OLD_USER);
    write_file(file, OLD_FILE);
  }
  // What kavlin does from the file's first word to its end: the check with
  // one replacement and a word added to each dictionary, both saved before
  // the result takes the file's place.
  RunEnd check_and_save() {
    dict = std::make_unique<DictTable>(kavlin_profile);
    for (const char* w : {"the", "cat", "sat", "on", "mat"}) add_entry(*dict, w, EntryKind::base);
    EXPECT_EQ(message_of(load_user_dictionaries(*dict, list, Directories{}, user, file, true)), "");
    script.dict = dict.get();
    run = std::make_unique<CheckRun>();
    script.rules = {{"Teh", decided(DEC_REPLACE, "The")}};
    init_line_ring(run->ring, 1 << 20, 1000);
    run->doc.sc.dict = dict.get();
    saving = this;
    run->hook = DecisionHook{scripted, note, nullptr, nullptr, nullptr, &script, [](void*) {
                               add_entry(*saving->dict, "added", EntryKind::user);  // as if during the run
                               add_entry(*saving->dict, "added", EntryKind::file);
                               std::string m;
                               save_word_list(*saving->dict, saving->user, EntryKind::user, saving->list, m);
                               save_word_list(*saving->dict, saving->file, EntryKind::file, saving->list, m);
                             }};
    return check_file(*run, input, true, message);
  }
  static WriteBack* saving;
  bool one_of(const std::string& path, const std::string& a, const std::string& b) {
    std::string now = read_file(path);
    return now == a || now == b;
  }
};

WriteBack* WriteBack::saving = nullptr;

bool is_random_temp(const std::string& name) {
  for (const char* base : {"in.txt.bak.kavlin-", "u.dic.kavlin-", "in.dic.kavlin-", "u.dic.unsaved.kavlin-",
                           "in.dic.unsaved.kavlin-"}) {
    std::string b = base;
    if (name.size() == b.size() + 6 && name.compare(0, b.size(), b) == 0) return true;
  }
  return false;
}

TEST_F(WriteBack, AKillOrAFailureAtEveryStepLeavesWholeFiles) {
  const std::string temp = base_name(temp_name_for(input));
  for (StepFault fault : {StepFault::kill, StepFault::fail}) {
    int step = 1;
    for (;; ++step) {
      SCOPED_TRACE((fault == StepFault::kill ? "kill before step " : "failure at step ") + std::to_string(step));
      set_up_files();
      bool reached = fault_at_step(step, fault, [&] { check_and_save(); });
      EXPECT_TRUE(one_of(input, OLD, NEW)) << escaped(read_file(input));
      EXPECT_TRUE(one_of(input + ".bak", OLDER, OLD)) << escaped(read_file(input + ".bak"));
      EXPECT_TRUE(one_of(user, OLD_USER, NEW_USER)) << escaped(read_file(user));
      EXPECT_TRUE(one_of(file, OLD_FILE, NEW_FILE)) << escaped(read_file(file));
      if (read_file(input) == NEW) {  // the words were on disk, or kept aside, before the document changed
        EXPECT_TRUE(read_file(user) == NEW_USER || exists("u.dic.unsaved")) << escaped(read_file(user));
        EXPECT_TRUE(read_file(file) == NEW_FILE || exists("in.dic.unsaved")) << escaped(read_file(file));
      }
      for (const std::string& name : names_in(dir.path)) {
        if (name == "in.txt" || name == "in.txt.bak" || name == "u.dic" || name == "in.dic") continue;
        if (fault == StepFault::kill && (name == temp || is_random_temp(name))) continue;  // as a kill leaves them
        if (name == "in.txt.corrected") {
          EXPECT_EQ(read_file(dir.file(name)), NEW);  // complete, as the message says
          continue;
        }
        if (name == "u.dic.unsaved" || name == "in.dic.unsaved") {
          EXPECT_EQ(read_file(dir.file(name)), "added\n");
          continue;
        }
        ADD_FAILURE() << "left behind: " << name;
      }
      // The next run goes through and ends with everything new.
      EXPECT_NE(check_and_save(), RunEnd::refused) << message;
      EXPECT_EQ(read_file(input), NEW);
      EXPECT_EQ(read_file(user), NEW_USER);
      EXPECT_EQ(read_file(file), NEW_FILE);
      if (!reached) break;
    }
    EXPECT_GT(step, 15);  // every write, fsync, link and rename of the run was met
  }
}

}  // namespace
