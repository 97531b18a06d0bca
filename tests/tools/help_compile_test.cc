#include "tools/help_compile.h"

#include <set>

#include "run_program.h"
#include "screen/help_file.h"
#include "test_support.h"
#include "tools/help_markup.h"
#include "tools/help_source.h"

namespace {

std::vector<HelpText> parse(const std::string& text, HelpErrors& errors) {
  std::vector<HelpText> topics = parse_help_source("a.txt", text, errors);
  sort_help_topics(topics, errors);
  return topics;
}

struct LineCase {
  const char* source;
  const char* stored;
};

TEST(HelpMarkup, StoresEmphasisAsMarkersAndTextAsCodePage437) {
  const LineCase cases[] = {
      {"plain text", "plain text"},
      {"a {1 key} word", "a \x12key\x12 word"},
      {"{2 Alt-X} ends", "\x13" "Alt-X\x13 ends"},
      {"{{braces}} and {1 {{in}} one}", "{braces} and \x12{in} one\x12"},
      {"na\xC3\xAFve \xC2\xAB\xE2\x94\x80\xC2\xBB", "na\x8Bve \xAE\xC4\xAF"},  // UTF-8 to code page 437
      {"\xE2\x86\x91 \xE2\x98\xBA", "\x18 \x01"},                             // the PC's symbols below 32
      {"", ""},
  };
  for (const auto& c : cases) {
    MarkupState st;
    std::string out;
    EXPECT_EQ(encode_help_line(c.source, 1, st, out), "") << c.source;
    EXPECT_EQ(out, c.stored) << c.source;
    EXPECT_EQ(st.open, 0);
  }
}

TEST(HelpMarkup, EmphasisOverALineEndIsClosedAndOpenedAgainOnEachLine) {
  HelpErrors errors;
  auto topics = parse("@topic 1\n{1 two\n\nlines} end\n", errors);
  ASSERT_EQ(errors, HelpErrors{});
  EXPECT_EQ(topics[0].lines, (std::vector<std::string>{"\x12two\x12", "", "\x12lines\x12 end"}));
}

TEST(HelpSource, ReadsTopicsCommentsAndEscapedAtSigns) {
  HelpErrors errors;
  auto topics = parse("@# about this file\n\n@topic 7 A title\nfirst\n@@ at\n  indented   \n\n\n@topic 3\nx\n", errors);
  ASSERT_EQ(errors, HelpErrors{});
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(topics[0].number, 3);
  EXPECT_EQ(topics[1].number, 7);
  EXPECT_EQ(topics[1].line, 3);
  EXPECT_EQ(topics[1].lines, (std::vector<std::string>{"first", "@ at", "  indented"}));  // trailing blanks go
}

struct RejectCase {
  const char* source;
  const char* message;
};

TEST(HelpSource, RejectsWhatItCannotEncodeNamingFileAndLine) {
  std::string long_source = "@topic 1\n", wide_source = long_source;
  long_source += std::string(164, 'x');
  wide_source += std::string(75, 'x');
  const RejectCase cases[] = {
      {"@topic 1\nok\n\xE2\x82\xAC sign\n", "a.txt:3: U+20AC has no code page 437 character"},
      {"@topic 1\n\xE2\x99\xAA\n", "a.txt:2: U+266A is a control code in the help file"},  // the glyph of CR
      {"@topic 1\n\xE2\x80\xBC\n", "a.txt:2: U+203C is a control code in the help file"},  // of marker 19
      {"@topic 1\na\tb\n", "a.txt:2: a tab: indent with blanks"},
      {"@topic 1\n\xC3(\n", "a.txt:2: the text is not UTF-8"},
      {long_source.c_str(), "a.txt:2: the line is longer than 163 characters"},
      {wide_source.c_str(), "a.txt:2: the line is wider than 74 columns"},
      {"@topic 1\nx\n{1 open\nstill\n@topic 2\n", "a.txt:3: the emphasis opened here is still open at the end of topic 1"},
      {"@topic 1\n{2 open at the end of the file\n", "a.txt:2: the emphasis opened here is still open at the end of topic 1"},
      {"@topic 1\na } b\n", "a.txt:2: '}' with no emphasis open; write }} for a brace"},
      {"@topic 1\n{x}\n", "a.txt:2: '{' begins {1 ...} or {2 ...}; write {{ for a brace"},
      {"@topic 1\n{1 a {2 b}}\n", "a.txt:2: an emphasis inside an emphasis"},
      {"@topic 1\n%12%3\n", "a.txt:2: the line would be taken for a topic header"},
      {"text\n@topic 1\n", "a.txt:1: text before the first @topic"},
      {"@topic\n@topic 2\n", "a.txt:1: @topic needs a number from 0 to 65535"},
      {"@topic 65536\n@topic 2\n", "a.txt:1: @topic needs a number from 0 to 65535"},
      {"@topic 1\n@title x\n", "a.txt:2: unknown directive (write @@ for a line that begins with @)"},
      {"@# nothing\n", "no help topics in the sources"},
  };
  for (const auto& c : cases) {
    HelpErrors errors;
    parse(c.source, errors);
    ASSERT_EQ(errors.size(), 1u) << c.source;
    EXPECT_EQ(errors[0], c.message);
  }
}

TEST(HelpSource, RejectsATopicDefinedTwice) {
  HelpErrors errors;
  auto topics = parse_help_source("a.txt", "@topic 5\nx\n", errors);
  for (auto& t : parse_help_source("b.txt", "@topic 4\ny\n\n@topic 5\nz\n", errors)) topics.push_back(t);
  sort_help_topics(topics, errors);
  EXPECT_EQ(errors, HelpErrors{"b.txt:4: topic 5 is already defined at a.txt:1"});
}

unsigned long number_at(const std::string& b, std::size_t at, int bytes) {
  unsigned long v = 0;
  for (int k = 0; k < bytes; ++k) v = v << 8 | static_cast<unsigned char>(b[at + k]);
  return v;
}

TEST(HelpCompile, WritesTotalTreeAndTopicsInAscendingOrder) {
  HelpErrors errors;
  auto topics = parse("@topic 20\nb\n@topic 3\naa\n\nc\n", errors);
  std::string text = decoded_help_text(topics);
  EXPECT_EQ(text, "%3%3\raa\r\rc\r%20%1\rb\r");
  CompiledHelp c = compile_help(topics);
  const std::set<char> distinct(text.begin(), text.end());
  unsigned long leaves = number_at(c.bytes, 4, 2);
  EXPECT_EQ(number_at(c.bytes, 0, 4), text.size());
  EXPECT_EQ(leaves, distinct.size());
  EXPECT_EQ(c.data_start, static_cast<long>(6 + 4 * (leaves - 1)));
  std::multiset<unsigned long> leaf_children;
  for (std::size_t at = 6; at < static_cast<std::size_t>(c.data_start); at += 2) {
    unsigned long child = number_at(c.bytes, at, 2);
    EXPECT_LT(child, 256 + leaves - 1);
    EXPECT_NE(child, 256u);  // nothing points back at the root
    if (child < 256) leaf_children.insert(child);
  }
  EXPECT_EQ(leaf_children.size(), distinct.size());  // every character is one leaf
  EXPECT_EQ(c.header_bit.size(), 2u);
  EXPECT_EQ(c.header_bit[0], 0);
}

TEST(Helpc, FailsWithStatusOneAndTheLineOfTheMistake) {
  TempDir dir;
  write_file(dir.file("bad.txt"), "@topic 1\nfine\n{1 never closed\n");
  RunResult r = run_program(HELPC_BIN, {dir.file("k.hlp"), dir.file("seek.h"), dir.file("bad.txt")}, dir.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, dir.file("bad.txt") + ":3: the emphasis opened here is still open at the end of topic 1\n");
}

TEST(Helpc, WritesTheFileAndItsSeekHeader) {
  TempDir dir;
  write_file(dir.file("a.txt"), "@topic 10\nten\n@topic 100\nhundred\n");
  RunResult r = run_program(HELPC_BIN, {dir.file("k.hlp"), dir.file("seek.h"), dir.file("a.txt")}, dir.path);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(read_file(dir.file("k.hlp")).empty());
  EXPECT_NE(read_file(dir.file("seek.h")).find("inline constexpr HelpSeek HELP_SEEK = {"), std::string::npos);
}

}  // namespace
