// kavlist as its users run it: start-up, refusals and the words it prints.
#include <filesystem>
#include <sys/stat.h>

#include "run_program.h"
#include "test_support.h"

namespace {

struct Kavlist : testing::Test {
  TempDir dir;
  RunResult run(std::vector<std::string> args, const std::string& input = "") {
    return run_program(KAVLIST_BIN, args, dir.path, input);
  }
  std::string file(const std::string& name, const std::string& bytes) {
    write_file(dir.file(name), bytes);
    return name;
  }
};

TEST_F(Kavlist, PrintsEveryUnknownWordInOrder) {
  auto r = run({file("a.txt", "The quick brown fox jumpd over\r\nthe lazzy dog; jumpd again.\nTeh end")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "jumpd\nlazzy\njumpd\nTeh\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.dic")));  // nothing is written
}

TEST_F(Kavlist, StandardInput) {
  auto r = run({"-"}, "qwzx and words\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "qwzx\n");
  EXPECT_EQ(run({"-t", "-"}, "\\textbf{qwzx} $zzq$ \\label{yyq}\n").out, "qwzx\n");
}

TEST_F(Kavlist, LatexByExtension) {
  std::string tex = "Some \\emph{text} with $x^2 + yyq$ math % and a cmnt\n\\begin{equation}\n zzq\n\\end{equation}\nmore wordz\n";
  EXPECT_EQ(run({file("p.tex", tex)}).out, "wordz\n");
  EXPECT_EQ(run({"-t-", "p.tex"}).out, "emph\nyyq\ncmnt\nzzq\nwordz\n");
  EXPECT_EQ(run({file("p.txt", tex)}).out, "emph\nyyq\ncmnt\nzzq\nwordz\n");
  EXPECT_EQ(run({"-t", "p.txt"}).out, "wordz\n");
  EXPECT_EQ(run({"-math-", "-percent-", "p.tex"}).out, "yyq\ncmnt\nzzq\nwordz\n");
}

TEST_F(Kavlist, LatexRegionsNeverHideTheRest) {
  auto verb = run({file("v.tex", "Use \\verb|\\(re)newcommand| here.\nA mispeled word.\n")});
  EXPECT_EQ(verb.status, 0);
  EXPECT_EQ(verb.out, "mispeled\n");
  EXPECT_EQ(verb.err, "");
  auto cut = run({file("m.tex", "Some $math\nand\n\nA mispeled word. \\[ x\n")});
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(cut.out, "mispeled\n");
  EXPECT_EQ(cut.err,
            "m.tex:3: unclosed \"$\" of line 1 ends at a blank line\n"
            "m.tex:4: unclosed \"\\[\" runs to the end of the file\n");
  // Lines an argument or a definition takes in are counted once.
  auto taken = run({file("a.tex", "\\newcommand\\cd[1]{\\texttt{#1}\nx\n\nA mispeled \\cd{wordz}\n")});
  EXPECT_EQ(taken.out, "mispeled\nwordz\n");  // a body that never closed defines nothing
  EXPECT_EQ(taken.err, "a.tex:3: unclosed argument of \"\\newcommand\" of line 1 ends at a blank line\n");
}

TEST_F(Kavlist, UserFileAndExtraDictionaries) {
  file("extra.dic", "wordz\n");
  file("p.dic", "+extra.dic\nqqword\n");
  file("mine.dic", "myword\n");
  file("p.txt", "qqword myword wordz othrr\n");
  EXPECT_EQ(run({"-ud", "mine.dic", "p.txt"}).out, "othrr\n");
  EXPECT_EQ(run({"-ud", "nosuch.dic", "-fd", "nosuch2.dic", "p.txt"}).out, "qqword\nmyword\nwordz\nothrr\n");
  EXPECT_EQ(run({"-len", "6", "-ud", "mine.dic", "p.txt"}).out, "");
  auto same = run({"-ud", "x/p.dic", "p.txt"});
  EXPECT_EQ(same.status, 1);
  EXPECT_NE(same.err.find("file dic. = main user dic."), std::string::npos);
}

// From the build tree as from an installed copy, the user's words are in
// their own folder: $KAVLIN_DIR, else the home directory.
TEST_F(Kavlist, TheUserDictionaryIsInTheUsersOwnFolder) {
  TempDir home;
  write_file(home.file(".kavlin.dic"), "myword\n");
  std::string saved_kavlin_dir = std::getenv("KAVLIN_DIR"), saved_home = std::getenv("HOME");
  file("p.txt", "myword othrr\n");
  ::setenv("KAVLIN_DIR", home.path.c_str(), 1);
  EXPECT_EQ(run({"p.txt"}).out, "othrr\n");
  ::unsetenv("KAVLIN_DIR");
  ::setenv("HOME", home.path.c_str(), 1);
  EXPECT_EQ(run({"p.txt"}).out, "othrr\n");
  ::setenv("KAVLIN_DIR", saved_kavlin_dir.c_str(), 1);
  ::setenv("HOME", saved_home.c_str(), 1);
  EXPECT_EQ(run({"p.txt"}).out, "myword\nothrr\n");
}

TEST_F(Kavlist, RefusedInputs) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  file("bin.txt", std::string("ab\0cd", 5));
  file("words.dic", "word\n");
  file("old.bak", "qwzx\n");
  const Case cases[] = {
      {{"missing.txt"}, 1, "Can't open \"missing.txt\"."},
      {{"bin.txt"}, 1, "\"bin.txt\" is not a text file (a NUL byte at offset 2)."},
      {{"."}, 1, "\".\" is a directory."},
      {{"words.dic"}, 1, "Input file with extension \".dic\" is not allowed."},
      {{"-x", "old.bak"}, 2, "kavlist: unknown option -x\nTry 'kavlist --help' for more information.\n"},
      {{"old.bak"}, 0, "qwzx"},  // kavlist goes on as after "Continue"
  };
  for (const auto& c : cases) {
    auto r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << c.args.back() << ": " << r.out << r.err;
  }
}

// A NUL byte anywhere refuses the file as it does in its first kilobyte,
// with nothing listed; every word of a file read through a pipe, which is
// opened once, is listed, and a pipe's NUL is refused as it comes.
TEST_F(Kavlist, OneOpenAndANulAnywhere) {
  const std::string line = "qwzx and words\n";
  std::string text;
  while (text.size() < 10 << 20) text += line;
  for (std::size_t at : {std::size_t{0}, std::size_t{1025}, text.size() - 5}) {
    std::string bytes = text;
    bytes[at] = '\0';
    auto r = run({file("nul.txt", bytes)});
    EXPECT_EQ(r.status, 1) << at;
    EXPECT_EQ(r.out, "") << at;
    EXPECT_NE(r.err.find("\"nul.txt\" is not a text file (a NUL byte at offset " + std::to_string(at) + ")."),
              std::string::npos) << at << r.err;
  }
  std::string many;
  for (int i = 0; i < 400; ++i) many += "qq" + std::string(1, static_cast<char>('a' + i % 26)) + std::string(1, static_cast<char>('a' + i / 26)) + " ";
  file("many.txt", many + "\n");
  auto direct = run({"many.txt"});
  EXPECT_EQ(direct.status, 0);
  EXPECT_EQ(run_program("/bin/bash", {"-c", std::string(KAVLIST_BIN) + " <(cat many.txt)"}, dir.path).out, direct.out);
  auto nul_in_pipe = run_program("/bin/bash", {"-c", "printf 'qwzx\\nab\\0cd\\n' | " + std::string(KAVLIST_BIN) + " -"}, dir.path);
  EXPECT_EQ(nul_in_pipe.status, 1);
  EXPECT_NE(nul_in_pipe.err.find("\"-\" is not a text file (a NUL byte at offset 7)."), std::string::npos)
      << nul_in_pipe.err;
}

// Several files, each with its own LaTeX choice by extension and its own
// file dictionary; a file that cannot be read is reported, the others are
// listed, and the status says that one failed.
TEST_F(Kavlist, SeveralFiles) {
  file("a.txt", "qqword \\emph{yyq} zzq\n");
  file("a.dic", "zzq\n");
  file("b.tex", "qqword \\emph{yyq} zzq\n");
  file("b.dic", "qqword\n");
  auto r = run({"a.txt", "b.tex", "-"}, "qqword zzq\n");
  EXPECT_EQ(r.status, 0);
  // a.txt: zzq is a.dic's; b.tex: \\emph is markup, qqword b.dic's, and
  // a.dic's zzq is not known there; standard input has no file dictionary.
  EXPECT_EQ(r.out, "qqword\nemph\nyyq\n" "yyq\nzzq\n" "qqword\nzzq\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(run({"-fd", "b.dic", "a.txt", "b.tex"}).out, "emph\nyyq\nzzq\n" "yyq\nzzq\n");
  auto missing = run({"a.txt", "nosuch.txt", "b.tex"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "qqword\nemph\nyyq\n" "yyq\nzzq\n");
  EXPECT_NE(missing.err.find("Can't open \"nosuch.txt\"."), std::string::npos) << missing.err;
}

// --help and --version on standard output with status 0; a wrong command
// line is named on standard error with status 2, and nothing at all gives
// the usage text there.
TEST_F(Kavlist, HelpAndVersion) {
  for (const char* help : {"--help", "-h", "?"}) {
    auto r = run({help});
    EXPECT_EQ(r.status, 0) << help;
    EXPECT_TRUE(r.out.starts_with("Usage: kavlist [-options...] <filename>...\n")) << help << ": " << r.out;
    EXPECT_EQ(r.err, "") << help;
  }
  auto v = run({"--version"});
  EXPECT_EQ(v.status, 0);
  EXPECT_TRUE(v.out.starts_with("kavlist (kavlin) ")) << v.out;
  EXPECT_EQ(v.err, "");
  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{"--frobnicate", "a.txt"}, "kavlist: unknown option --frobnicate\n"},
      {{"-len", "12", "a"}, "kavlist: -len 12: the minimum length is 2 to 9\n"},
      {{}, "Usage: kavlist "},
  };
  for (const auto& [args, said] : bad) {
    auto u = run(args);
    EXPECT_EQ(u.status, 2);
    EXPECT_EQ(u.out, "");
    EXPECT_TRUE(u.err.starts_with(said)) << u.err;
  }
}

TEST_F(Kavlist, BadConfigurationFiles) {
  file("a.txt", "word\n");
  struct Case {
    std::string cfg, kavtex;
    std::string message;
  };
  const std::string good =
      "AT\nVGA\nEnh\n10\n*.tex\nMathIg\nBac\n8\nNum\npIg\n2\nenglish.dic\nuser.dic\n";
  const Case cases[] = {
      {"AT\nVGA\n", "", "\"kavlin.cfg\" corrupt at entry 3."},
      {"AT\nVGA\nEnh\n150\n", "", "\"kavlin.cfg\" corrupt at entry 4."},
      {good.substr(0, good.find("english.dic")) + "none.dic\nuser.dic\n", "", "/none.dic\"."},  // the last path tried
      {good, "1label\nlabel\n", "\"kavtex.cfg\" corrupt at entry 2."},
  };
  for (const auto& c : cases) {
    file("kavlin.cfg", c.cfg);
    if (!c.kavtex.empty()) file("kavtex.cfg", c.kavtex);
    auto r = run({"-t", "a.txt"});
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.err.rfind("\r\n!*** ERROR ***! ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// Words across every 513th column of a 20,000-character line are whole.
TEST_F(Kavlist, LongLinesAreCheckedWhole) {
  std::vector<std::string> words;
  std::string line = long_line("on", words);
  std::string want;
  for (const std::string& w : words) want += w + "\n";
  EXPECT_EQ(run({file("long.txt", line + "\nqwzx")}).out, want + "qwzx\n");
}

}  // namespace

namespace {

// Words are printed in the input's encoding: UTF-8 in, UTF-8 out, code page
// 437 in, code page 437 out; -enc overrides the decision.
TEST_F(Kavlist, WordsInTheInputsEncoding) {
  const std::string utf8 =
      "caf\xC3\xA9 na\xC3\xAFv qzx\xC3\xA9 \xE2\x80\x94 don\xE2\x80\x99t isn\xE2\x80\x99t wrds\xE2\x80\x99 "
      "\xC5\x92uvre \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 caf\xE9 qq\xC5\x91zz\n";
  const std::string words =
      "na\xC3\xAFv\nqzx\xC3\xA9\nwrds\n\xC5\x92uvre\n\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\ncaf\nqq\xC5\x91zz\n";
  file("u.dic", "\x98uvre\n");  // y diaeresis: never taken for a letter the code page lacks
  EXPECT_EQ(escaped(run({file("u.txt", utf8)}).out), escaped(words));
  EXPECT_EQ(escaped(run({"-"}, utf8).out), escaped(words));  // standard input decides on what it reads
  EXPECT_EQ(escaped(run({file("c.txt", "caf\x82 na\x8Bv qzx\x82\n")}).out), escaped("na\x8Bv\nqzx\x82\n"));
  EXPECT_EQ(run({"-enc", "cp437", "u.txt"}).out.substr(0, 7), "caf\nna\n");  // as bytes of the code page
  EXPECT_EQ(escaped(run({"-enc", "latin1", file("l.txt", "caf\xE9 na\xEFv\n")}).out), escaped("na\xEFv\n"));
  EXPECT_EQ(run({"-enc", "ebcdic", "u.txt"}).status, 2);
}

// A word is never split at a letter of its own: a Greek letter that code
// page 437 has as a symbol (alpha, sigma, tau, epsilon), an apostrophe
// between letters, a word before a LaTeX argument that runs on.
TEST_F(Kavlist, WordsStayWhole) {
  const std::string greek = "\xCE\xA3\xCE\xAF\xCE\xBC\xCE\xBF\xCF\x82 abc\xCF\x83 "
                            "\xCE\x9E\xCE\xB5\xCE\xBD\xCE\xB9\xCF\x84\xCE\xAD\xCE\xBB\xCE\xBB\xCE\xB7\xCF\x82 a\xCE\xB1";
  std::string words = greek + "\n";
  for (char& c : words)
    if (c == ' ') c = '\n';
  EXPECT_EQ(escaped(run({"-"}, greek + " \xCE\xB1-helix\n").out), escaped(words));
  const std::string tokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";
  EXPECT_EQ(escaped(run({"-t", "-"}, tokyo + "\\cite{a\nb}\n").out), escaped(tokyo + "\n"));
  EXPECT_EQ(run({"-"}, "do'nt would't should\xE2\x80\x99nt don't DON'T o'clock I'm dog's\n").out,
            "do'nt\nwould't\nshould\xE2\x80\x99nt\n");
}

}  // namespace
