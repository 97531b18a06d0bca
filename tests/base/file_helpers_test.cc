#include "base/file_helpers.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_steps.h"
#include "test_support.h"

namespace {

// root/cwd is the working directory, root/home/ and root/prog/ the two directories.
struct Tree {
  TempDir root;
  Directories dirs{root.file("prog/"), root.file("home/"), false};

  Tree() {
    ::chmod(root.path.c_str(), 0755);
    for (const char* d : {"cwd", "cwd/sub", "home", "home/sub", "prog"})
      std::filesystem::create_directory(root.file(d));
  }
  void put(const std::string& rel, mode_t mode = 0644) {
    write_file(root.file(rel), "x");
    ::chmod(root.file(rel).c_str(), mode);
  }
  // "H/" and "P/" at the start of a path stand for home_dir and program_dir.
  std::string expand(const std::string& s) const {
    std::size_t at = s.find('"');
    at = at == std::string::npos ? 0 : at + 1;
    if (s.compare(at, 2, "H/") == 0) return s.substr(0, at) + dirs.home_dir + s.substr(at + 2);
    if (s.compare(at, 2, "P/") == 0) return s.substr(0, at) + dirs.program_dir + s.substr(at + 2);
    return s;
  }
  // The located path, or "!" and the fault's message.
  std::string locate(const std::string& name, LocateMode mode) {
    InDirectory in(root.file("cwd"));
    std::string out;
    std::string message = message_of(locate_file(dirs, name, mode, out));
    return message.empty() ? out : "!" + message;
  }
};

struct LocateFile : testing::Test, Tree {};

struct SearchCase {
  std::vector<std::string> files;  // relative to the tree's root
  std::string name;
  LocateMode mode;
  bool network;
  std::string expected;
};

// LOCATE_READ goes from the working directory to home_dir, and on to program_dir only in network
// mode. The failure names the last place tried: with network off a lone prog/a is not found and
// the message says H/a.
TEST(LocateFileSearch, EachModeTriesItsDirectoriesInOrder) {
  const std::vector<SearchCase> cases = {
      {{"cwd/a", "home/a"}, "a", LOCATE_READ, false, "a"},
      {{"home/a", "prog/a"}, "a", LOCATE_READ, true, "H/a"},
      {{"prog/a"}, "a", LOCATE_READ, true, "P/a"},
      {{"prog/a"}, "a", LOCATE_READ, false, "!Can't open \"H/a\"."},
      {{}, "a", LOCATE_READ, true, "!Can't open \"P/a\"."},
      {{"home/sub/a"}, "sub/a", LOCATE_READ, false, "H/sub/a"},
      {{}, "sub/a", LOCATE_READ, true, "!Can't open \"sub/a\"."},  // a name with a path as given
      {{}, "sub", LOCATE_READ, false, "!Can't open \"H/sub\"."},   // a directory is no file
      {{"home/a"}, "a", LOCATE_HOME, false, "H/a"},
      {{}, "a", LOCATE_HOME, false, "H/a"},
      {{}, "sub/a", LOCATE_HOME, false, "H/sub/a"},
      {{}, "nodir/a", LOCATE_HOME, false, "!The folder \"H/nodir/\" does not exist: \"a\" can't be created there."},
      {{"cwd/a"}, "a", LOCATE_IN_PLACE, false, "a"},
      {{"home/a"}, "a", LOCATE_IN_PLACE, false, "!Can't open \"a\"."},
      {{"home/a"}, "a", LOCATE_AS_NAMED, false, "H/a"},
      {{}, "a", LOCATE_AS_NAMED, false, "a"},
      {{}, "sub/a", LOCATE_AS_NAMED, false, "sub/a"},
      {{}, "nodir/a", LOCATE_AS_NAMED, false, "!The folder \"nodir/\" does not exist: \"a\" can't be created there."},
  };
  for (const auto& c : cases) {
    // A new tree for each case, or a file left by an earlier one could satisfy the search.
    Tree tree;
    tree.dirs.network_mode = c.network;
    for (const auto& f : c.files) tree.put(f);
    EXPECT_EQ(tree.locate(c.name, c.mode), tree.expand(c.expected)) << c.name << " mode " << c.mode;
  }
}

TEST_F(LocateFile, AbsoluteNameIsOnlyTriedAsGiven) {
  std::string abs = root.file("elsewhere/a");
  // home_dir + "/.../a" would still name a file, the wrong one.
  std::filesystem::create_directories(dirs.home_dir + root.path + "/elsewhere");
  // A decoy at the path that joining home_dir and the absolute name would give; the file really
  // asked for does not exist yet.
  write_file(dirs.home_dir + abs, "x");
  EXPECT_EQ(locate(abs, LOCATE_READ), "!Can't open \"" + abs + "\".");
  std::filesystem::create_directory(root.file("elsewhere"));
  EXPECT_EQ(locate(abs, LOCATE_HOME), abs);
  EXPECT_FALSE(std::filesystem::exists(abs));
  put("elsewhere/a");
  EXPECT_EQ(locate(abs, LOCATE_READ), abs);
}

TEST_F(LocateFile, CreatableTestLeavesNothingBehindAndFollowsNoLink) {
  EXPECT_EQ(locate("new.dic", LOCATE_HOME), dirs.home_dir + "new.dic");
  EXPECT_FALSE(std::filesystem::exists(dirs.home_dir + "new.dic"));
  // Creating a file through this link would make target, so its absence afterwards shows the link
  // was not followed.
  ASSERT_EQ(::symlink(root.file("target").c_str(), (dirs.home_dir + "dangling").c_str()), 0);
  EXPECT_EQ(locate("dangling", LOCATE_HOME), "!File name \"" + dirs.home_dir + "dangling\" not allowed.");
  EXPECT_FALSE(std::filesystem::exists(root.file("target")));
}

// Not `File name "f.dic" not allowed`: the folder, and why.
TEST_F(LocateFile, AReadOnlyFolderIsNamedWithTheReason) {
  ::chmod(root.file("cwd/sub").c_str(), 0555);
  AsOrdinaryUser user;
  if (::faccessat(AT_FDCWD, root.file("cwd/sub").c_str(), W_OK, AT_EACCESS) == 0)
    GTEST_SKIP() << "cannot drop write permission";
  EXPECT_EQ(locate("sub/f.dic", LOCATE_AS_NAMED),
            "!The folder \"sub/\" is read-only (Permission denied): \"f.dic\" can't be created there.");
  EXPECT_FALSE(std::filesystem::exists(root.file("cwd/sub/f.dic")));
}

TEST_F(LocateFile, ReadOnlyFiles) {
  put("cwd/ro", 0444);
  put("home/ro", 0444);
  put("home/sub/ro", 0444);
  put("cwd/hidden", 0);
  put("home/hidden");
  put("cwd/only-here", 0444);
  AsOrdinaryUser user;
  if (::faccessat(AT_FDCWD, root.file("cwd/ro").c_str(), W_OK, AT_EACCESS) == 0)
    GTEST_SKIP() << "cannot drop write permission";
  EXPECT_EQ(locate("ro", LOCATE_READ), "ro");
  EXPECT_EQ(locate("hidden", LOCATE_READ), dirs.home_dir + "hidden");  // unreadable: look further
  EXPECT_EQ(locate("ro", LOCATE_IN_PLACE), "!\"ro\" is READ_ONLY.");
  // The file found is the one meant, read-only or not: never one further
  // on in its place, whose words are not its words.
  EXPECT_EQ(locate("ro", LOCATE_HOME), "!\"ro\" is READ_ONLY.");
  EXPECT_EQ(locate("ro", LOCATE_AS_NAMED), "!\"ro\" is READ_ONLY.");
  EXPECT_EQ(locate("only-here", LOCATE_HOME), "!\"only-here\" is READ_ONLY.");
  EXPECT_FALSE(std::filesystem::exists(dirs.home_dir + "only-here"));
  EXPECT_EQ(locate("sub/ro", LOCATE_HOME), "!\"sub/ro\" is READ_ONLY.");
}

struct ClassCase {
  std::string bytes;
  std::size_t start;
  int expected;
};

// A byte can only lower the result from 3, so examining nothing gives 3. In the last case the NUL
// is at offset 1024, just past the bytes looked at.
TEST(FileClass, SmallestClassOfTheExaminedBytes) {
  const std::vector<ClassCase> cases = {
      {"", 0, 3},
      {"Babel", 0, 3},                      // word letters and specials only
      {"Babel\r\n", 0, 2},                  // line ends are plain text
      {"Ba\x01" "bel", 0, 1},               // a byte that is no text byte
      {std::string("Ba\x01\0b", 5), 0, 0},  // NUL wins
      {"\x01\x02\x03word", 3, 3},           // a header skipped
      {"ab", 5, 3},                         // start beyond the end: nothing examined
      {std::string(1024, 'x') + std::string(1, '\0'), 0, 3},  // only the first kilobyte counts
  };
  TempDir dir;
  for (const auto& c : cases) {
    write_file(dir.file("f"), c.bytes);
    EXPECT_EQ(file_class(dir.file("f"), c.start), c.expected) << hex(Bytes(c.bytes.begin(), c.bytes.end()));
  }
  // 255 lies outside the classes 0 to 3 and reports a path with no file to read: a missing one or
  // a directory.
  EXPECT_EQ(file_class(dir.file("missing"), 0), 255);
  EXPECT_EQ(file_class(dir.path, 0), 255);
}

}  // namespace
