// What killed runs leave beside a file: recognised by the name and by no
// running program holding it, kept aside or removed, never anything else.
#include "platform/leftovers.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "test_support.h"

namespace {

TEST(Leftovers, OnlyTheUnheldFilesNamedAfterTheFile) {
  TempDir dir;
  const std::string path = dir.file("user.dic");
  write_file(path, "old\n");
  write_file(path + ".kavlin-Ab3dE9", "added\nold\n");  // a save cut off
  write_file(path + ".unsaved.kavlin-x0Y1z2", "added\n");  // keeping new words aside, cut off
  write_file(path + ".kavlin-HELD01", "being written\n");
  write_file(path + ".kavlin-short", "not ours: five letters after the mark\n");
  write_file(path + ".backup", "not ours\n");
  write_file(dir.file("other.dic.kavlin-Ab3dE9"), "another file's\n");
  ASSERT_EQ(::symlink("user.dic", (path + ".kavlin-link01").c_str()), 0);
  int held = ::open((path + ".kavlin-HELD01").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // A lock is taken by another process: flock in this one would be ours.
  pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<std::string> found = leftovers_beside(path);
    std::sort(found.begin(), found.end());
    _exit(found == std::vector<std::string>{path + ".kavlin-Ab3dE9", path + ".unsaved.kavlin-x0Y1z2"} ? 0 : 1);
  }
  int status = -1;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(status, 0);
  ::close(held);

  std::filesystem::remove(path + ".kavlin-HELD01");
  const std::string said = settle_leftovers(path, Leftovers::keep);
  EXPECT_NE(said.find("kept as \"" + path + ".unsaved\""), std::string::npos) << said;
  EXPECT_NE(said.find("kept as \"" + path + ".unsaved.2\""), std::string::npos) << said;
  EXPECT_EQ(read_file(path), "old\n");
  EXPECT_TRUE(std::filesystem::exists(path + ".backup"));
  EXPECT_TRUE(std::filesystem::is_symlink(path + ".kavlin-link01"));
  EXPECT_TRUE(leftovers_beside(path).empty());

  write_file(dir.file("doc.txt.bak.kavlin-q1w2e3"), "a link to the document once\n");
  EXPECT_EQ(settle_leftovers(dir.file("doc.txt.bak"), Leftovers::remove), "");
  EXPECT_FALSE(std::filesystem::exists(dir.file("doc.txt.bak.kavlin-q1w2e3")));
}

}  // namespace
