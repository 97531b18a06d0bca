// kavlin, kavlist, kavlist -a and vocabox's Read read a document through one
// reader: on the same document they stop at the same words.
#include <cctype>
#include <filesystem>
#include <set>

#include "../checker_screen/session_fixture.h"
#include "base/profile.h"
#include "config/kavlin_cfg.h"
#include "dict/base_file.h"
#include "dict/enumerate.h"
#include "dict/knows.h"
#include "run_program.h"
#include "scan/collect.h"
#include "scan/tex_commands.h"
#include "test_support.h"

namespace {

// Documents in every format, each construct on a line of its own: an
// editor's client sends the lines of a document one at a time, and what a
// line declares for the rest of the document (a LaTeX definition, a short
// verbatim character) carries on to the lines after it.
struct Document {
  const char* name;
  const char* text;
};

const Document DOCUMENTS[] = {
    {"plain.txt",
     "Teh quick brown fox, see https://example.org/wrod and mail to nobody@exmaple.org.\n"
     "A sentense in ~/notes/drafft.txt, and another misspeled one.\n"},
    {"paper.tex",
     "\\documentclass{article}\n"
     "\\newcommand{\\pkgname}[1]{\\texttt{#1}}\n"
     "\\MakeShortVerb{\\|}\n"
     "\\begin{document}\n"
     "The \\pkgname{qqpkg} package, the |qqverb| text, and \\cite[p.~3]{qqkey} are code.\n"
     "In math $x = \\text{a wrongg word}$ the text is prose; \\emph{emphasized wrds} too.\n"
     "\\end{document}\n"},
    {"notes.md",
     "# A headding\n"
     "Some `qqcode` and [link textt](https://example.org/qqdest) in a paragraf.\n"
     "- a list itemm\n"
     "> a block quoet\n"},
    {"page.html",
     "<p title=\"a tittle\">Some <code>qqcode</code> and caf&eacute; words, a mispelt one.</p>\n"
     "<img alt=\"an alt textt\" src=\"qqsrc.png\"> <script>qqscript()</script>\n"},
};

// The flag that gives kavlist -a the format the name implies.
std::vector<std::string> pipe_flags(const std::string& name) {
  if (name.ends_with(".tex")) return {"-t"};
  if (name.ends_with(".md")) return {"--mode=markdown"};
  if (name.ends_with(".html")) return {"-H"};
  return {};
}

// The words kavlist -a reports, in order: every "&" and "#" line.
std::vector<std::string> piped_words(const std::string& answer) {
  std::vector<std::string> words;
  for (const std::string& line : lines_of(answer))
    if (!line.empty() && (line[0] == '&' || line[0] == '#')) words.push_back(line.substr(2, line.find(' ', 2) - 2));
  return words;
}

struct SameVerdicts : testing::Test {
  TempDir dir;
  std::string program_dir = std::filesystem::path(KAVLIN_TEST_DIC).parent_path().string() + "/";

  std::vector<std::string> listed(const Document& d) {
    RunResult r = run_program(KAVLIST_BIN, {d.name}, dir.path);
    EXPECT_EQ(r.status, 0) << d.name << ": " << r.err;
    return lines_of(r.out);
  }
  std::vector<std::string> piped(const Document& d) {
    std::string input;
    for (const std::string& line : lines_of(d.text)) input += "^" + line + "\n";
    std::vector<std::string> args = {"-a"};
    for (const std::string& f : pipe_flags(d.name)) args.push_back(f);
    RunResult r = run_program(KAVLIST_BIN, args, dir.path, input);
    EXPECT_EQ(r.status, 0) << d.name << ": " << r.err;
    return piped_words(r.out);
  }
  // vocabox's Read into an empty user dictionary, with the bundled files
  // vocabox reads: the words it added, and the table to ask afterwards.
  std::unique_ptr<DictTable> collected(const Document& d, std::set<std::string>& added) {
    auto t = std::make_unique<DictTable>(vocabox_profile);
    EXPECT_EQ(message_of(load_base_dictionary(*t, KAVLIN_TEST_DIC)), "");
    Config cfg;
    EXPECT_EQ(message_of(load_kavlin_cfg(vocabox_profile, program_dir + "kavlin.cfg", {}, cfg)), "");
    TexCommands commands;
    EXPECT_EQ(message_of(read_kavtex_cfg(vocabox_profile, commands, program_dir + "kavtex.cfg")), "");
    ScanSettings settings = cfg.scan;
    settings.tex_mode = std::string(d.name).ends_with(".tex");
    std::uint32_t count = 0;
    EXPECT_EQ(message_of(collect_words(*t, dir.file(d.name).c_str(), settings, commands, count)), "");
    std::vector<std::string> words;
    collect_prefixed_words(*t, EntryKind::user, words);
    added.insert(words.begin(), words.end());
    return t;
  }
};

TEST_F(SameVerdicts, KavlistItsPipeAndVocaboxReadStopAtTheSameWords) {
  for (const Document& d : DOCUMENTS) {
    write_file(dir.file(d.name), d.text);
    const std::vector<std::string> list = listed(d);
    EXPECT_FALSE(list.empty()) << d.name << ": the document holds misspellings";
    EXPECT_EQ(piped(d), list) << d.name;
    std::set<std::string> added;
    std::unique_ptr<DictTable> t = collected(d, added);
    // Read adds each unknown word once, in the first form met: every word it
    // added is one kavlist lists, and every word kavlist lists is known after.
    for (const std::string& w : added)
      EXPECT_NE(std::find(list.begin(), list.end(), w), list.end()) << d.name << ": Read added " << w;
    for (const std::string& w : list) EXPECT_TRUE(knows_any_case(*t, w)) << d.name << ": Read passed over " << w;
  }
}

// kavlin marks each word it stops at (Alt-M puts QQ after it): the words
// before the marks, in order, are kavlist's list.
struct SameVerdictsInKavlin : Session_ {
  static std::vector<std::string> marked(const std::string& text) {
    std::vector<std::string> words;
    for (std::size_t at = text.find("QQ"); at != std::string::npos; at = text.find("QQ", at + 2)) {
      std::size_t from = at;
      while (from > 0 && (std::isalnum(static_cast<unsigned char>(text[from - 1])) || text[from - 1] == '\''))
        --from;
      words.push_back(text.substr(from, at - from));
    }
    return words;
  }
};

TEST_F(SameVerdictsInKavlin, KavlinStopsAtTheWordsKavlistLists) {
  for (const Document& d : DOCUMENTS) {
    write_file(dir.file(d.name), d.text);
    write_file(dir.file("mine.dic"), "");
    RunResult r = run_program(KAVLIST_BIN, {d.name}, dir.path);
    const std::vector<std::string> list = lines_of(r.out);
    ASSERT_FALSE(list.empty()) << d.name;
    std::string keys;
    for (std::size_t i = 0; i < list.size(); ++i) keys += "M-m ";
    push_keys(h, keys + "Enter");  // the last key leaves the statistics
    EXPECT_EQ(run_kavlin({"-ud", dir.file("mine.dic"), d.name}), 0) << d.name;
    EXPECT_EQ(marked(read_file(dir.file(d.name))), list) << d.name;
  }
}

}  // namespace
