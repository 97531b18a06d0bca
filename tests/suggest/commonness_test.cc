#include "suggest/commonness.h"

#include "test_support.h"

namespace {

std::vector<char> bytes(const std::string& s) { return std::vector<char>(s.begin(), s.end()); }

TEST(Commonness, GradesAsBuiltAndTheLowerCaseForm) {
  Commonness c;
  std::string problem;
  ASSERT_TRUE(parse_commonness(c, build_commonness({{"the", 10}, {"Paris", 20}, {"zymurgy", 80}, {"the", 35}}), problem))
      << problem;
  EXPECT_EQ(grade_of(c, "the"), 10);  // listed twice: the lower level
  EXPECT_EQ(grade_of(c, "The"), 10);  // through its lower-case form
  EXPECT_EQ(grade_of(c, "THE"), 10);
  EXPECT_EQ(grade_of(c, "Paris"), 20);
  EXPECT_EQ(grade_of(c, "paris"), UNLISTED_GRADE);  // never raised
  EXPECT_EQ(grade_of(c, "zymurgy"), 80);
  EXPECT_EQ(grade_of(c, "x"), UNLISTED_GRADE);
}

TEST(Commonness, DamagedFilesAreRefusedWithTheReason) {
  const std::string head = "KAVCMN1\n";
  auto count = [](char n) { return std::string(1, n) + std::string(3, '\0'); };
  struct Case {
    std::string file;
    const char* problem;
  };
  const Case cases[] = {
      {"", "not a commonness file"},
      {"KAVCMN2\n" + count(0), "not a commonness file"},
      {head + count(1) + "\x0a" "able", "word 1 damaged"},  // no line end
      {head + count(1) + std::string("\0able\n", 6), "word 1 damaged"},  // level 0
      {head + count(1) + "\x0a\n", "word 1 damaged"},        // no word
      {head + count(2) + "\x0a" "bee\n\x0a" "able\n", "word 2 out of order"},
      {head + count(2) + "\x0a" "able\n\x0a" "able\n", "word 2 out of order"},
      {head + count(3) + "\x0a" "able\n", "3 words counted, 1 held"},
      // Found by fuzzing: a count of 2,617,245,773 sized the table before
      // the words were read (10 GB).
      {head + std::string("\x4d\x00\x00\x9c", 4) + "\x2a" "able\n", "2617245773 words counted, 1 held"},
  };
  for (const auto& c : cases) {
    Commonness table;
    std::string problem;
    EXPECT_FALSE(parse_commonness(table, bytes(c.file), problem)) << escaped(c.file);
    EXPECT_EQ(problem, c.problem) << escaped(c.file);
    EXPECT_EQ(grade_of(table, "able"), UNLISTED_GRADE);
  }
  Commonness table;
  std::string problem;
  EXPECT_FALSE(load_commonness(table, "/nonexistent/english.cmn", problem));
  EXPECT_EQ(problem, "cannot be opened");
}

}  // namespace
