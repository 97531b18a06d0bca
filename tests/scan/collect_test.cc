#include "scan/collect.h"

#include "dict/edit.h"
#include "dict/enumerate.h"
#include "test_support.h"

namespace {

struct Collect : testing::Test {
  TempDir dir;
  DictTable t{vocabox_profile};
  TexCommands commands;
  ScanSettings settings;
  static std::string printed;
  void SetUp() override {
    printed.clear();
    for (const char* w : {"the", "known", "text"}) add_entry(t, w, EntryKind::base);
    t.base_count = 3;
    commands.entries.push_back("1label");
  }
  std::uint32_t collect(const std::string& bytes) {
    write_file(dir.file("in.txt"), bytes);
    return collect_file(dir.file("in.txt"), {[](void*, const char* s) { printed += s; }});
  }
  std::uint32_t collect_file(const std::string& path, CollectPrint print = {},
                             std::optional<Encoding> encoding = std::nullopt) {
    std::uint32_t added = 0;
    EXPECT_EQ(message_of(collect_words(t, path.c_str(), settings, commands, added, print, encoding)), "");
    return added;
  }
  std::vector<std::string> user_words() {
    std::vector<std::string> w;
    collect_prefixed_words(t, EntryKind::user, w);
    std::sort(w.begin(), w.end());
    return w;
  }
};
std::string Collect::printed;

TEST_F(Collect, AddsUnknownWordsOnce) {
  EXPECT_EQ(collect("the known qqa text qqb\r\nqqa don't x2y\nlast"), 4u);
  EXPECT_EQ(user_words(), (std::vector<std::string>{"don't", "last", "qqa", "qqb"}));
  EXPECT_EQ(printed, ".");  // one mark at the first candidate
  EXPECT_EQ(t.changed & CHANGED_USER, 0);  // it holds exactly what the file gave
}

// A UTF-8 text gives its words in code page 437; a word with a letter the
// code page lacks is never collected, and forcing code page 437 reads bytes.
TEST_F(Collect, Utf8TextsGiveCodePageWords) {
  EXPECT_EQ(collect("caf\xC3\xA9 na\xC3\xAFve \xC5\x92uvre isn\xE2\x80\x99t \xE2\x80\x94 the\n"), 3u);
  EXPECT_EQ(user_words(), (std::vector<std::string>{"caf\x82", "isn't", "na\x8Bve"}));
  write_file(dir.file("c.txt"), "qqcaf\xC3\xA9\n");
  collect_file(dir.file("c.txt"), {}, Encoding::cp437);
  EXPECT_EQ(user_words(), (std::vector<std::string>{"caf\x82", "isn't", "na\x8Bve", "qqcaf"}));
}

TEST_F(Collect, LatexRulesWithTheEscapeStateAcrossLines) {
  settings.tex_mode = settings.math_ignore = settings.percent_ignore = true;
  collect("\\label{qqlabel} word $qqmath\nqqmath2$ % qqcomment\n\\label{qqa\nqqb} gro\\ss{}e\n");
  EXPECT_EQ(user_words(), (std::vector<std::string>{"gro\xE1" "e", "word"}));
}

TEST_F(Collect, SameLatexRulesAsTheChecker) {
  settings.tex_mode = settings.math_ignore = settings.percent_ignore = true;
  commands.short_verb = "|";
  collect("\\verb|\\(qqa| |\\qqb| caf\\'e caf\\'{e} {\\'e}tude hyph\\-en{}word\n"
          "\\begin{verbatim}\n$qqc\n\\end{verbatim}\n$qqd\n\nafter \\label{qqe\n");
  EXPECT_EQ(user_words(), (std::vector<std::string>{"after", "caf\x82", "hyphen", "word", "\x82tude"}));
  EXPECT_EQ(printed, ".\nLine 6 of \"" + dir.file("in.txt") + "\": unclosed \"$\" of line 5 ends at a blank line.\n"
                     "\nLine 7 of \"" + dir.file("in.txt") + "\": unclosed argument of \"\\label\" runs to the end of the file.\n");
}

TEST_F(Collect, DefinitionsHoldAsInTheChecker) {
  settings.tex_mode = true;
  collect("\\cd{word}\n\\newcommand\\cd[1]{\\texttt{#1}}\n\\cd{qqa} \\def\\x{qqb}\n");
  EXPECT_EQ(user_words(), std::vector<std::string>{"word"});
}

// Markup is read as the checker reads it: only prose gives words.
TEST_F(Collect, MarkdownAndHtmlGiveTheirProseOnly) {
  write_file(dir.file("in.md"), "# qqa\n\n```\nqqcode\n```\n[qqb](https://qqurl.org) `qqcode`\n");
  collect_file(dir.file("in.md"));
  write_file(dir.file("in.html"), "<p class=qqclass>qqc &amp; caf&eacute;</p><script>qqcode</script>\n");
  collect_file(dir.file("in.html"));
  EXPECT_EQ(user_words(), (std::vector<std::string>{"caf\x82", "qqa", "qqb", "qqc"}));
}

TEST_F(Collect, FullUserDictionaryMovesIntoTheBase) {
  std::string text;
  for (int i = 0; i < MAX_USER_WORDS + 3; ++i) {
    std::string w;
    for (int v = i + 26 * 26; v; v /= 26) w.push_back(static_cast<char>('a' + v % 26));
    text += "q" + w + "\n";
  }
  EXPECT_EQ(collect(text), static_cast<std::uint32_t>(MAX_USER_WORDS + 3));
  EXPECT_NE(printed.find("UserDic *FULL* at line 5001 of"), std::string::npos);
  EXPECT_NE(printed.find("\".\n5000 words moved from UserDic to BaseDic.\n"), std::string::npos);
  EXPECT_EQ(t.user_count, 3);
  EXPECT_EQ(t.base_count, static_cast<std::uint32_t>(MAX_USER_WORDS + 3));
  EXPECT_EQ(count_words(t, WHICH_BOTH), static_cast<std::uint32_t>(MAX_USER_WORDS + 3 + 3));
}

TEST_F(Collect, MissingFileIsRefused) {
  std::uint32_t added = 7;
  EXPECT_EQ(message_of(collect_words(t, dir.file("none").c_str(), settings, commands, added)),
            "Can't find \"" + dir.file("none") + "\".");
  EXPECT_EQ(added, 0u);
}

}  // namespace
