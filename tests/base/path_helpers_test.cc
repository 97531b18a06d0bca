/*
 * Checks helpers that take paths apart as plain strings, against tables of names and the parts
 * expected; the paths need not exist.
 */
#include "base/path_helpers.h"

#include "test_support.h"

namespace {

// dir_len counts the final '/', so it is also where the base name begins: 4 for "a/b/c.tex", 0
// without a directory.
struct PathCase {
  const char* path;
  const char* base;
  std::size_t dir_len;
};

TEST(PathHelpers, BaseNameAndDirectoryLength) {
  const PathCase cases[] = {
      {"a/b/c.tex", "c.tex", 4}, {"c.tex", "c.tex", 0}, {"/c", "c", 1}, {"dir/", "", 4}, {"", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base_name(c.path), c.base) << c.path;
    EXPECT_EQ(dir_length(c.path), c.dir_len) << c.path;
  }
}

// stem_len leaves out the dot: 5 for "paper.tex". Without an extension it is the whole length, 6
// for "a.long", whose dot is fifth from the end; but a bare final dot is cut, so "file." gives 4.
struct ExtensionCase {
  const char* name;
  const char* ext;
  std::size_t stem_len;
};

TEST(PathHelpers, ExtensionAmongTheLastFourCharacters) {
  const ExtensionCase cases[] = {
      {"paper.tex", "tex", 5}, {"PAPER.TEX", "TEX", 5}, {"x.c", "c", 1},     {".tex", "tex", 0},
      {"file.", "", 4},        {"notes", "", 5},        {"a.long", "", 6},   {"archive.tar.gz", "gz", 11},
      {"dir.d/file", "", 10},  {"a.b/c", "", 5},  // a dot of the directory is no extension
  };
  for (const auto& c : cases) {
    // Filled beforehand, so a name without an extension shows that ext is emptied and not left as
    // it was.
    std::string ext = "old";
    EXPECT_EQ(extension(c.name, ext), c.stem_len) << c.name;
    EXPECT_EQ(ext, c.ext) << c.name;
  }
}

TEST(PathHelpers, LexicallyNormalTakesOutDotsWithoutTheFileSystem) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/../share/kavlin/", "/usr/share/kavlin/"},
      {"bin/../share/kavlin/", "share/kavlin/"},
      {"/opt/k/bin/./../../share//kavlin/", "/opt/share/kavlin/"},
      {"../share/kavlin/", "../share/kavlin/"},  // nothing to go back over
      {"../../a/../b", "../../b"},
      {"/../a", "/a"},  // the root has no parent
      {"/", "/"},
      {"a/b/..", "a/"},
      {"a/..", "./"},
      {"a/b", "a/b"},
      {"", "."},
  };
  for (const auto& [path, normal] : cases) EXPECT_EQ(lexically_normal(path), normal) << path;
}

TEST(PathHelpers, Tail) {
  EXPECT_EQ(tail("abcdef", 3), "def");
  EXPECT_EQ(tail("ab", 3), "ab");
  EXPECT_EQ(tail("abc", 0), "");
}

}  // namespace
