#include "scan/tex_commands.h"

#include <cstring>

#include "test_support.h"

namespace {

struct KavtexCfg : testing::Test {
  TempDir dir;
  TexCommands commands;
  std::string read(const std::string& bytes, const Profile& p = kavlin_profile) {
    write_file(dir.file("kavtex.cfg"), bytes);
    return message_of(read_kavtex_cfg(p, commands, dir.file("kavtex.cfg")));
  }
  std::string corrupt(const char* at, int entry) {
    std::string m = "\"";
    m += dir.file("kavtex.cfg");
    m += "\" corrupt at ";
    m += at;
    m += ' ' + std::to_string(entry) + '.';
    return m;
  }
  std::string corrupt_at(int entry) { return corrupt("entry", entry); }
};

TEST_F(KavtexCfg, EntriesAndWhatIsVerbatim) {
  EXPECT_EQ(read("2newcommand   % definitions\n\n% a comment line\n\\begin{code}\n\\lstinline % code\n"
                 "\\MakeShortVerb{\\|}\r\n0input\n"),
            "");
  EXPECT_EQ(commands.entries, (std::vector<std::string>{"1begin", "1end", "2newcommand", "0input"}));
  EXPECT_TRUE(is_verbatim_environment(commands, "verbatim"));  // built in
  EXPECT_TRUE(is_verbatim_environment(commands, "code"));
  EXPECT_FALSE(is_verbatim_environment(commands, "cod"));
  EXPECT_TRUE(is_verbatim_command(commands, "lstinline", 9));
  EXPECT_EQ(commands.short_verb, "|");
}

TEST_F(KavtexCfg, MalformedLinesAreFatalWithTheirEntry) {
  const std::pair<std::string, int> cases[] = {
      {"1label\nlabel\n", 2},
      {"1label\n\\begin{code\n", 2},
      {"\\begin{}\n", 1},
      {"\\begin{a}b}\n", 1},
      {"\\begin{" + std::string(41, 'a') + "}\n", 1},
      {"\\\n", 1},
      {"\\lst2\n", 1},
      {"\\MakeShortVerb{\\a}\n", 1},
      {"\\MakeShortVerb{|}\n", 1},
      {"\\MakeShortVerb{\\||}\n", 1},
  };
  for (const auto& [text, entry] : cases) EXPECT_EQ(read(text), corrupt_at(entry)) << text;
  EXPECT_EQ(read("\\begin{}\n", vocabox_profile), corrupt("line", 1));
}

TEST_F(KavtexCfg, LongLinesAndManyEntries) {
  std::string text = "1label   % " + std::string(100, 'x') + "\n";  // the rest of a long line is no entry
  for (int i = 1; i < MAX_KAVTEX_ENTRIES; ++i) text += "1c" + std::string(i / 26 + 1, static_cast<char>('a' + i % 26)) + "\n";
  EXPECT_EQ(read(text), "");
  EXPECT_EQ(commands.entries.size(), static_cast<std::size_t>(MAX_KAVTEX_ENTRIES + 2));
  EXPECT_EQ(read(text + "1one\n"), corrupt_at(MAX_KAVTEX_ENTRIES + 1));
}

// Commands are found by their whole name, the first of two entries of one
// name answers, and an entry added after the file was read is found too.
TEST_F(KavtexCfg, CommandsAreFoundByTheirExactName) {
  std::string text = "2newcommand\n1label\n0label\n1labels\n";
  for (int i = 0; i < 200; ++i) text += std::string("1x") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26) + "\n";
  ASSERT_EQ(read(text), "");
  auto entry = [&](const char* name) {
    const std::string* e = find_tex_command(commands, name, static_cast<int>(std::strlen(name)));
    return e ? *e : std::string("none");
  };
  EXPECT_EQ(entry("begin"), "1begin");
  EXPECT_EQ(entry("label"), "1label");
  EXPECT_EQ(entry("labels"), "1labels");
  EXPECT_EQ(entry("labe"), "none");
  EXPECT_EQ(entry("Label"), "none");
  EXPECT_EQ(entry("xhr"), "1xhr");
  commands.entries.push_back("0footnote");
  EXPECT_EQ(entry("footnote"), "0footnote");
  EXPECT_EQ(entry("label"), "1label");
}

}  // namespace
