#include "screen/help_file.h"

#include "help_seek.h"
#include "manager/menus.h"
#include "test_support.h"
#include "tools/help_compile.h"
#include "tools/help_positions.h"
#include "tools/help_source.h"

namespace {

std::string around(const char* before, const std::string& path, const char* after) {
  std::string s = before;
  s += path;
  s += after;
  return s;
}

const Profile* const BOTH[] = {&vocabox_profile, &kavlin_profile};

// A help file compiled in the test's own directory, with its positions.
struct HelpFixture {
  TempDir dir;
  std::vector<HelpText> topics;
  CompiledHelp compiled;
  HelpSeek seek;
  std::string path() const { return dir.file("kavlin.hlp"); }
  std::string program_dir() const { return dir.path + "/"; }
};

void compile_into(HelpFixture& f, const std::string& source) {
  HelpErrors errors;
  f.topics = parse_help_source("test.txt", source, errors);
  sort_help_topics(f.topics, errors);
  ASSERT_EQ(errors, HelpErrors{});
  f.compiled = compile_help(f.topics);
  write_file(f.path(), f.compiled.bytes);
  f.seek = find_help_seek(f.path(), f.topics, f.compiled);
}

// Topics around and between the seek table's entries; varied text, so that
// codes have many lengths and a start inside one really garbles.
std::string spread_source() {
  const char* words[] = {"the", "dictionary", "{1 word}", "is", "checked", "{2 Alt-X}", "again", "QQ", "zebra,",
                         "kept", "\xC2\xAB" "file\xC2\xBB", "%"};
  std::string s;
  for (int n : {0, 3, 10, 11, 100, 101, 150, 200, 300, 304, 4030, 4050, 9000}) {
    s += "@topic ";
    s += std::to_string(n);
    s += '\n';
    for (int k = 0; k < 3 + n % 5; ++k) {
      for (int w = 0; w < 4 + (n + k) % 7; ++w) {
        s += words[(n * 7 + k * 13 + w * 5) % 12];
        s += ' ';
      }
      s += "\n";
    }
  }
  return s;
}

HelpStatus lookup(const HelpFixture& f, const Profile& p, int topic, HelpTopic& out) {
  return read_help_topic(p, f.path(), topic, f.seek, out);
}

TEST(HelpFile, BothProgramsFindEveryTopicAtOrBeforeItsHeader) {
  HelpFixture f;
  compile_into(f, spread_source());
  EXPECT_EQ(check_help_seek(f.path(), f.topics, f.seek), "");
  for (std::size_t k = 0; k < f.topics.size(); ++k)
    for (const Profile* p : BOTH) {
      const HelpText& t = f.topics[k];
      HelpTopic got;
      ASSERT_EQ(lookup(f, *p, t.number, got), HelpStatus::found) << t.number;
      EXPECT_EQ(got.lines, t.lines) << t.number;
      EXPECT_LE(help_start_byte(*p, t.number, f.seek, f.compiled.data_start),
                f.compiled.data_start + f.compiled.header_bit[k] / 8);
    }
}

TEST(HelpFile, TopicsNotInTheFileAreNotFound) {
  HelpFixture f;
  compile_into(f, spread_source());
  for (int topic : {1, 12, 104, 160, 4040, 5000, 65535})
    for (const Profile* p : BOTH) {
      HelpTopic got;
      EXPECT_EQ(lookup(f, *p, topic, got), HelpStatus::no_match) << topic;
    }
}

struct StartCase {
  int topic;
  const Profile* program;
  long start;
};

TEST(HelpFile, EachProgramStartsFromItsOwnPositionAndAdjustment) {
  HelpSeek seek;
  for (int i = 0; i < 10; ++i) seek.vocabox[i] = 1000 + 100 * i, seek.kavlin[i] = 2000 + 100 * i;
  seek.kavlin[0] = -400;  // would start inside the tree
  seek.vocabox_low_start = 777;
  const long data_start = 50;
  const Profile *V = &vocabox_profile, *K = &kavlin_profile;
  const StartCase cases[] = {
      {0, V, 777},      {99, V, 777},     {99, K, 50},       {100, V, 880},     {103, V, 880},  {104, V, 980},
      {100, K, 50},     {104, K, 2420},   {4039, K, 3020},   {4049, V, 1680},   {4050, K, 3220}, {65535, V, 1780},
  };
  for (const auto& c : cases) EXPECT_EQ(help_start_byte(*c.program, c.topic, seek, data_start), c.start) << c.topic;
}

TEST(HelpFile, MarkersAreKeptButTakeNoCell) {
  HelpFixture f;
  compile_into(f, "@topic 5\n{1 emphasised}\n{1 two}{2 kinds}\nplain\n");
  HelpTopic got;
  ASSERT_EQ(lookup(f, kavlin_profile, 5, got), HelpStatus::found);
  ASSERT_EQ(got.lines.size(), 3u);
  EXPECT_EQ(got.lines[0], "\x12" "emphasised\x12");
  EXPECT_EQ(help_line_width(got.lines[0]), static_cast<int>(got.lines[0].size()) - 2);
  EXPECT_EQ(help_line_width(got.lines[1]), 8);
  EXPECT_EQ(got.width, 10);
}

struct HeaderCase {
  const char* line;
  bool header;
  int topic, count;
};

TEST(HelpFile, RecognisesHeaderLines) {
  const HeaderCase cases[] = {
      {"%10%25", true, 10, 25}, {"%7%0 a title", true, 7, 0}, {"%10%", false, 0, 0},  {"%%3", false, 0, 0},
      {"10%3", false, 0, 0},    {"%1%2x", false, 0, 0},       {"%1234567890%1", false, 0, 0},
  };
  for (const auto& c : cases) {
    int topic = 0, count = 0;
    EXPECT_EQ(parse_help_header(c.line, topic, count), c.header) << c.line;
    if (c.header) {
      EXPECT_EQ(topic, c.topic) << c.line;
      EXPECT_EQ(count, c.count) << c.line;
    }
  }
}

TEST(HelpFile, ACutOffTopicKeepsItsCompleteLines) {
  HelpFixture f;
  compile_into(f, "@topic 1\nfirst line\nsecond line\nthird line\n");
  write_file(f.path(), f.compiled.bytes.substr(0, f.compiled.bytes.size() - 2));
  HelpTopic got;
  ASSERT_EQ(lookup(f, kavlin_profile, 1, got), HelpStatus::found);
  ASSERT_LT(got.lines.size(), 3u);
  EXPECT_EQ(got.lines, std::vector<std::string>(f.topics[0].lines.begin(), f.topics[0].lines.begin() + got.lines.size()));
}

TEST(HelpFile, MissingFileAndMissingTopicAreFatal) {
  HelpFixture f;
  ThrowingExit exit_throws;
  EXPECT_EQ(fatal_message([&] { load_topic(kavlin_profile, 10, f.program_dir(), f.seek); }),
            around("Can't open \"", f.path(), "\"."));
  compile_into(f, "@topic 10\nten\n");
  EXPECT_EQ(fatal_message([&] { load_topic(kavlin_profile, 11, f.program_dir(), f.seek); }), "no help message match");
  EXPECT_EQ(load_topic(kavlin_profile, 10, f.program_dir(), f.seek).lines, std::vector<std::string>{"ten"});
}

TEST(HelpFile, CorruptFilesAreFatalWithoutReadingOutsideTheTree) {
  using namespace std::string_literals;
  const std::string cases[] = {
      "\0\0\0"s,                             // shorter than its header
      "\0\0\0\5\1\1"s + std::string(1024, 'x'),  // 257 leaves
      "\0\0\0\5\0\1"s + "\xFF\xFF"s,         // one leaf: no root node
      "\0\0\0\5\0\2\0A\0"s,                  // the tree is cut short
      "\0\0\0\5\0\3\0A\1\2\0B\0C\xFF"s,      // child 258: there are only nodes 256 and 257
  };
  HelpFixture f;
  ThrowingExit exit_throws;
  for (const std::string& bytes : cases) {
    write_file(f.path(), bytes);
    EXPECT_EQ(fatal_message([&] { load_topic(vocabox_profile, 1, f.program_dir(), f.seek); }),
              around("help file \"", f.path(), "\" corrupt."))
        << hex(Bytes(bytes.begin(), bytes.end()));
  }
}

TEST(HelpFile, TheBundledFileHoldsEveryTopicTheProgramsAskFor) {
  ThrowingExit exit_throws;
  for (int topic : {10, 11}) {
    HelpTopic t = load_topic(kavlin_profile, topic, KAVLIN_HLP_DIR, HELP_SEEK);
    EXPECT_FALSE(t.lines.empty()) << topic;
    EXPECT_LE(t.width, 72) << topic;
  }
  std::vector<int> menu = {4030, 4040, 4050};  // the Help menu's pages
  for (const MenuTitle& t : MANAGER_MENUS) {
    menu.push_back(t.help_topic);
    for (const MenuItem& i : t.items) menu.push_back(i.help_topic);
  }
  for (int topic : menu) EXPECT_FALSE(load_topic(vocabox_profile, topic, KAVLIN_HLP_DIR, HELP_SEEK).lines.empty()) << topic;
}

}  // namespace
