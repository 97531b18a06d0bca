#include "scan/document.h"

#include "dict/edit.h"
#include "test_support.h"

namespace {

struct Lines {
  std::vector<std::string> rest;
  std::size_t next = 0;
};

bool fetch(void* context, std::string& text) {
  auto* lines = static_cast<Lines*>(context);
  if (lines->next >= lines->rest.size()) return false;
  text = lines->rest[lines->next++];
  return true;
}

struct Scan : testing::Test {
  ThrowingExit exit_throws;
  DictTable dict{kavlin_profile};
  TexCommands commands;
  ScanSettings settings;
  std::string skip;  // the open region after the last scan
  std::vector<std::string> notices;  // "LINE: text"

  void SetUp() override {
    for (const char* w : {"the", "value", "is", "don't", "known", "text", "hyphenation", "Schr\x94" "dinger", "caf\x82"})
      add_entry(dict, w, EntryKind::extra);
    settings.min_len = 2;
  }
  void tex(bool math = true, bool percent = true) {
    settings.tex_mode = true;
    settings.math_ignore = math;
    settings.percent_ignore = percent;
  }

  // Every unknown word of the lines, as the driver walks them; a word found
  // after lines were pulled in is written with "^N" for N lines back.
  // A reader of lines handed over, with the settings; lines the scanner
  // pulls in come from `source`.
  std::unique_ptr<DocumentReader> reader(Lines* source = nullptr) {
    auto d = std::make_unique<DocumentReader>();
    d->sc.settings = settings;
    d->sc.commands = &commands;
    d->sc.dict = &dict;
    start_document(*d);
    d->sc.fetch = source ? fetch : nullptr;
    d->sc.fetch_context = source;
    return d;
  }
  static std::string hand_over(DocumentReader& d, const std::string& text) {
    TextLine l;
    l.text = text;
    hand_over_line(d, l);
    return scan_text(l);
  }

  std::vector<std::string> unknowns(std::vector<std::string> lines) {
    Lines source{std::move(lines), 0};
    auto d = reader(&source);
    notices.clear();
    d->sc.notice = [](void* context, std::uint32_t line, const char* text) {
      static_cast<Scan*>(context)->notices.push_back(std::to_string(line) + ": " + text);
    };
    d->sc.notice_context = this;
    std::vector<std::string> out;
    std::string text;
    while (fetch(&source, text)) {
      text = hand_over(*d, text);
      int pos = 0;
      FoundWord f;
      do {
        if (!next_word(*d, text, pos, WordTest::unknown, f)) break;
        std::string w = f.word;
        if (f.lines_back) {
          w += '^';
          w += std::to_string(f.lines_back);
        }
        out.push_back(w);
      } while (pos < static_cast<int>(text.size()));
    }
    skip = d->tex.skip_until;
    end_document(*d);
    return out;
  }
};

using Words = std::vector<std::string>;

TEST_F(Scan, PlainText) {
  const std::pair<std::vector<std::string>, Words> cases[] = {
      {{"the value is known"}, {}},
      {{"The VALUE is Known"}, {}},
      {{"a qq b zz"}, {"qq", "zz"}},
      {{"qq"}, {"qq"}},
      {{""}, {}},
      {{"don't rock'n roll"}, {"rock'n", "roll"}},
      {{"it's"}, {"it"}},
      // An apostrophe between letters is inside the word, which is looked up
      // and reported whole; a possessive's s is no word.
      {{"do'nt did'nt should'nt would't does't"}, {"do'nt", "did'nt", "should'nt", "would't", "does't"}},
      {{"DON'T Don't don't"}, {}},
      {{"rock'n'roll D'Cruze"}, {"rock'n'roll", "D'Cruze"}},
      {{"value's the text's qq's QQ'S"}, {"qq", "QQ"}},
      {{"'tis qq' 'qq'"}, {"tis", "qq", "qq"}},
      {{"known''text"}, {}},  // a closing quote of LaTeX's, not an apostrophe
      {{"x2y abc-def"}, {"abc", "def"}},  // digits end words; the single letters are too short
      {{std::string(45, 'q') + " zz"}, {"zz"}},  // 41 or more letters are never checked
      {{std::string(40, 'q')}, {std::string(40, 'q')}},
      {{"cr\x8Ame na\x8bve caf\x82"}, {"cr\x8Ame", "na\x8bve"}},
      {{"no \\\"{o} markup", "{\\ss} $xy$ %cc"}, {"no", "markup", "ss", "xy", "cc"}},  // without tex_mode
      {{std::string(41, 'q') + " zz"}, {"zz"}},
  };
  for (const auto& [lines, words] : cases) EXPECT_EQ(unknowns(lines), words) << lines[0];
}

TEST_F(Scan, MinimumLength) {
  settings.min_len = 3;
  EXPECT_EQ(unknowns({"ab cd qqq ef"}), Words{"qqq"});
}

TEST_F(Scan, UnknownWordAtTheEndOfTheLine) {
  auto d = reader();
  std::string text = hand_over(*d, "known qq");
  int pos = 0;
  FoundWord f;
  ASSERT_TRUE(next_word(*d, text, pos, WordTest::unknown, f));
  EXPECT_STREQ(f.word, "qq");
  EXPECT_EQ(f.start, 6);
  EXPECT_EQ(pos, 8);  // on the terminator, so that a replacement's delta keeps it behind the word
  EXPECT_FALSE(next_word(*d, text, pos, WordTest::unknown, f));
  EXPECT_EQ(d->sc.words_checked, 2u);
}

// After a word whose apostrophe and the letters behind it belong to it, the
// position rests on the character that ended it, as after any other word:
// one before it is inside the word, and a replacement by a shorter text
// would put it before the line's start.
TEST_F(Scan, AWordWithAnApostropheEndsWhereItsLettersEnd) {
  const std::pair<std::string, int> cases[] = {{"cn't known", 4}, {"cn't", 4}, {"zz cn't.", 7}};
  for (const auto& [line, end] : cases) {
    auto d = reader();
    std::string text = hand_over(*d, line);
    int pos = 0;
    FoundWord f;
    while (next_word(*d, text, pos, WordTest::unknown, f) && std::string(f.word) != "cn't") {}
    EXPECT_STREQ(f.word, "cn't") << line;
    EXPECT_EQ(f.start + 4, end) << line;
    EXPECT_EQ(pos, end) << line;
  }
}

TEST_F(Scan, LatexMathAndComments) {
  tex();
  const std::pair<std::vector<std::string>, Words> cases[] = {
      {{"The value $x+yy$ is"}, {}},
      {{"$$ aa bb $$ qq"}, {"qq"}},
      {{"\\[ aa", "bb", "cc \\] qq"}, {"qq"}},
      {{"\\begin{equation}", "aa = bb", "\\end{equation} qq"}, {"qq"}},
      {{"\\begin{align*} aa &= bb \\\\", "cc \\end{align*} qq"}, {"qq"}},
      {{"\\begin{gather} aa \\end{gather} \\begin{multline} bb \\end{multline} qq"}, {"qq"}},
      {{"\\begin{alignat}{2} aa & bb \\end{alignat} qq"}, {"qq"}},
      {{"qq% zz"}, {"qq"}},
      {{"qq\\% zz"}, {"qq", "zz"}},  // an escaped percent starts no comment
      {{"qq\\$ zz"}, {"qq", "zz"}},  // nor an escaped dollar math
      {{"$aa % bb$", "cc$ qq"}, {"qq"}},  // a comment inside math; math goes on
      {{"$aa \\% bb$ qq"}, {"qq"}},
      {{"qq zz\\"}, {"qq"}},  // a line ending in a backslash ends there
  };
  for (const auto& [lines, words] : cases) EXPECT_EQ(unknowns(lines), words) << lines[0];
  EXPECT_EQ(unknowns({"text $aa"}), Words{});
  EXPECT_EQ(skip, "$");  // the region stays open for the next line
}

TEST_F(Scan, LatexMathOffScansMathAsText) {
  tex(false, true);
  EXPECT_EQ(unknowns({"The value $x+yy$ is"}), Words{"yy"});
}

TEST_F(Scan, LatexAccentsAndSpecialLetters) {
  tex();
  const std::pair<std::string, Words> cases[] = {
      {"Schr\\\"odingr", {"Schr\\\"odingr"}},
      {"Schr\\\"{o}dingr", {"Schr\\\"{o}dingr"}},
      {"Schr{\\\"o}dingr", {"Schr{\\\"o}dingr"}},
      {"na{i}ve", {"na", "ve"}},
      {"gro\\ss", {"gro\\ss"}},
      {"stra{\\ss}e", {"stra{\\ss}e"}},
      {"na\\\"{\\i}ve", {"na\\\"{\\i}ve"}},
      {"fa\\c{c}ade", {"fa\\c{c}ade"}},
      {"\\t{oo}qq", {"\\t{oo}qq"}},
      {"co\\-operate", {"co\\-operate"}},
      {"\\o qq", {"qq"}},  // \o alone counts as no letters
      {"{\\o}qq", {"{\\o}qq"}},
      {"x\\\"{\\j}qq", {"x\\\"{\\j}qq"}},  // a dotless j takes accents as the dotless i does
      {"x\\^\\j qq", {"x\\^\\j", "qq"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(unknowns({line}), words) << line;
}

TEST_F(Scan, LatexCommandsWithArguments) {
  tex();
  commands.entries.push_back("1footnote");
  commands.entries.push_back("1label");
  commands.entries.push_back("2newcommand");
  commands.entries.push_back("0input");
  const std::pair<std::vector<std::string>, Words> cases[] = {
      {{"qq\\footnote{aa bb} zz"}, {"qq", "zz"}},
      {{"\\label{sec:intro} zz"}, {"zz"}},
      {{"\\newcommand{\\aa}{bb cc} zz"}, {"zz"}},
      {{"\\input   chapter1 zz"}, {"zz"}},
      {{"\\input{chapter} zz"}, {"zz"}},
      {{"\\begin{tabular}{ll} aa"}, {"aa"}},
      {{"\\begin{figure}[htbp] aa"}, {"aa"}},
      {{"\\begin{itemize} aa"}, {"aa"}},
      {{"\\textbf{aa}"}, {"aa"}},  // not in the table: its argument is text
      {{"\\footnote{aa", "bb} zz"}, {"zz"}},  // an argument spanning two lines
      {{"\\label zz {aa} qq"}, {"qq"}},  // without braces: up to the next group
      {{"\\footnote{aa % }", "bb} zz"}, {"zz"}},  // a percent sign continues in the next line
  };
  for (const auto& [lines, words] : cases) EXPECT_EQ(unknowns(lines), words) << lines[0];
}

TEST_F(Scan, LatexCommandInPlaceOfAnArgument) {
  tex();
  commands.entries.push_back("2newcommand");
  EXPECT_EQ(unknowns({"\\newcommand\\qq{aa bb} zz"}), Words{"zz"});
  EXPECT_EQ(unknowns({"\\newcommand*\\qq@aa[1]{bb", "cc} zz"}), Words{"zz"});
}

// A command the document defines skips the arguments its body puts into
// typewriter or verbatim text, from the definition on; the definition itself
// is code.
TEST_F(Scan, LatexDefinitionsSkipWhatTheirBodiesPutIntoCode) {
  tex();
  commands.entries.push_back("1label");
  commands.entries.push_back("1cite");
  const std::pair<std::vector<std::string>, Words> cases[] = {
      {{"\\newcommand{\\Cmd}[1]{``\\texttt{#1}''}", "\\Cmd{qq} zz"}, {"zz"}},
      {{"\\DeclareRobustCommand\\cs[1]{\\texttt{\\char`\\\\#1}}", "\\cs{qq} zz"}, {"zz"}},
      {{"\\def\\file#1{{\\ttfamily #1}}\\file{qq} zz"}, {"zz"}},
      {{"\\providecommand*{\\f}[1]{\\url{#1}} \\f{qq} zz"}, {"zz"}},
      {{"\\NewDocumentCommand\\code{v}{\\texttt{#1}}", "\\code|qq| \\code{yy} zz"}, {"zz"}},
      {{"\\NewDocumentCommand\\pkg{m}{\\textsf{#1}} \\pkg{qq}"}, {"qq"}},  // prose in sans serif
      {{"\\newcommand\\lab[1]{\\label{#1}} \\lab{qq} zz"}, {"zz"}},          // a command kavtex.cfg skips
      {{"\\newcommand\\nm[1]{\\texttt{#1}}", "\\newcommand\\opt[1]{\\nm{#1}}", "\\opt{qq} zz"}, {"zz"}},
      {{"\\let\\code\\texttt \\code{qq} zz"}, {"zz"}},
      {{"\\newcommand\\key[2][x]{\\texttt{#2}}", "\\key[yy]{qq} zz"}, {"zz"}},
      {{"\\newcommand\\m[1]{%", "  \\texttt{#1}}", "\\m{qq} zz"}, {"zz"}},     // a body over lines
      {{"\\newcommand\\m[1]", "  {\\texttt{#1}}", "\\m{qq} zz"}, {"zz"}},      // on the next line
      {{"\\m{qq}", "\\newcommand\\m[1]{\\texttt{#1}}", "\\m{yy}"}, {"qq"}},  // from the definition on
      {{"\\newcommand\\m[1]{\\texttt{#1}}", "\\renewcommand\\m[1]{\\emph{#1}}", "\\m{qq}"}, {"qq"}},
      {{"\\newcommand\\m[1]{\\texttt{#1}}", "\\providecommand\\m[1]{#1}", "\\m{qq}"}, {}},
      // Bodies are code, whatever they hold.
      {{"\\newcommand\\etal{qq al.} \\def\\x{yy} zz"}, {"zz"}},
      {{"\\newenvironment{qq}[1]{\\begin{yy}}{\\end{yy} aa} zz"}, {"zz"}},
      {{"\\begin{verbatim}", "\\newcommand\\m[1]{\\texttt{#1}}", "\\end{verbatim}", "\\m{qq}"}, {"qq"}},
      {{"\\def\\a{\\a}\\a{qq} zz"}, {"qq", "zz"}},  // recursive: never expanded
      {{"\\def\\x\\", "qq"}, {"qq"}},  // a backslash that ends the parameter text
      // Names with @ are commands; options before an argument are never text.
      {{"\\@ifstar\\@tempa \\c@secnumdepth zz"}, {"zz"}},
      {{"\\cite[\\S C.1.6]{qqkey} \\cite[p.~[3]]{yy} zz"}, {"zz"}},
  };
  for (const auto& [lines, words] : cases) EXPECT_EQ(unknowns(lines), words) << lines[0];
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(unknowns({"\\newcommand\\m[1]{\\texttt{#1}", "qq", "", "\\m{zz}"}), Words{"zz"});
  EXPECT_EQ(notices, std::vector<std::string>{"3: unclosed argument of \"\\newcommand\" of line 1 ends at a blank line"});
  EXPECT_EQ(unknowns({"zz \\newcommand\\m[1]{\\texttt{#1}", "qq"}), Words{"zz"});
  EXPECT_EQ(notices, std::vector<std::string>{"1: unclosed argument of \"\\newcommand\" runs to the end of the file"});
}

// The bundled kavtex.cfg skips the names and keys of common packages, and
// the keys of citations whatever their options.
TEST_F(Scan, TheBundledListSkipsTheNamesOfCommonPackages) {
  tex();
  ASSERT_EQ(message_of(read_kavtex_cfg(kavlin_profile, commands, std::string(KAVLIN_GOLDEN_DIR) + "/../../data/kavtex.cfg")), "");
  const std::pair<std::string, Words> cases[] = {
      {"\\hologo{pdfLaTeX} \\Hologo{qq} zz", {"zz"}},
      {"\\gls{qqkey} \\Glspl{qqkey} \\acrshort{qqkey} \\ac{qqkey} zz", {"zz"}},
      {"\\SI{3}{\\qqunit} \\si{qq} \\qty{1}{qq} zz", {"zz"}},
      {"\\textcite[see][12]{qqkey} \\parencite{qqkey} \\citeauthor{qqkey} \\cite[\\S C.1.6]{qqkey} zz", {"zz"}},
      {"\\emph{qq} zz", {"qq", "zz"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(unknowns({line}), words) << line;
}

// \text and its kin hold prose inside math, which goes on after them.
TEST_F(Scan, ProseInsideMathIsChecked) {
  tex();
  const std::pair<std::vector<std::string>, Words> cases[] = {
      {{"$aa \\text{the value qq} bb$ zz"}, {"qq", "zz"}},
      {{"\\begin{align} aa \\intertext{qq {\\em yy}} bb \\end{align} zz"}, {"qq", "yy", "zz"}},
      {{"\\[ \\mbox{qq} aa \\textrm{yy", "xx} bb \\] zz"}, {"qq", "yy", "xx", "zz"}},
      {{"$\\text{qq $aa$ yy} bb$ zz"}, {"qq", "yy", "zz"}},
      {{"$\\mathrm{aa} \\text {qq}$"}, {"qq"}},
  };
  for (const auto& [lines, words] : cases) EXPECT_EQ(unknowns(lines), words) << lines[0];
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(unknowns({"$\\text{qq", "", "zz"}), (Words{"qq", "zz"}));
  EXPECT_EQ(notices, std::vector<std::string>{"2: unclosed \"$\" of line 1 ends at a blank line"});
  tex(false);
  EXPECT_EQ(unknowns({"$aa \\text{qq}$"}), (Words{"aa", "qq"}));
}

TEST_F(Scan, VerbatimTextOpensNothing) {
  tex();
  commands.verbatim_environments.push_back("code");
  commands.verbatim_commands = {"lstinline", "url", "href"};
  const std::pair<std::vector<std::string>, Words> cases[] = {
      {{"The \\verb|\\(re)newcommand| text.", "The mispeled text."}, {"mispeled"}},
      {{"\\verb*+$aa+ qq \\verb!%! zz"}, {"qq", "zz"}},
      {{"\\verb{aa{ qq \\verb  |aa| zz"}, {"qq", "zz"}},
      {{"\\verb|aa bb", "qq"}, {"qq"}},  // unmatched: to the end of its line
      {{"\\verbatim qq"}, {"qq"}},          // another command
      {{"\\begin{verbatim} aa", "\\begin{equation} bb % cc \\verb \\label{", "", "\\end{verbatim} qq"}, {"qq"}},
      {{"\\begin{verbatim*}aa\\end{verbatim*}qq"}, {"qq"}},
      {{"\\begin{Verbatim}[frame=single]", "aa", "\\end{Verbatim} qq"}, {"qq"}},
      {{"\\begin{lstlisting}[language=C]", "aa $ bb", "\\end{lstlisting}", "qq"}, {"qq"}},
      {{"\\begin{minted}{python}", "aa", "\\end{minted} qq"}, {"qq"}},
      {{"\\begin{comment}", "aa", "\\end{comment}qq"}, {"qq"}},
      {{"\\begin{code}", "aa", "\\end{code} qq"}, {"qq"}},  // from kavtex.cfg
      {{"\\lstinline|aa| qq \\lstinline[style=x]!a%a! zz"}, {"qq", "zz"}},
      {{"\\lstinline{aa{bb}cc} qq"}, {"qq"}},
      {{"\\url{http://aa.bb/c%20dd} qq", "zz"}, {"qq", "zz"}},
      {{"\\href{http://aa/%41}{qq text} zz"}, {"qq", "zz"}},
      // Blanks before the argument, as TeX skips them.
      {{"\\url {http://aa.bb/c%20dd} qq \\url\t|aa| zz"}, {"qq", "zz"}},
      {{"\\href {http://aa/%41} {qq text} zz \\lstinline [style=x] {aa} yy"}, {"qq", "zz", "yy"}},
  };
  for (const auto& [lines, words] : cases) EXPECT_EQ(unknowns(lines), words) << lines[0];
  EXPECT_TRUE(notices.empty());
}

TEST_F(Scan, ShortVerbatimCharacters) {
  tex();
  commands.entries.push_back("0input");
  commands.short_verb = "|";
  const std::pair<std::vector<std::string>, Words> cases[] = {
      {{"qq |\\input| is |\\(aa| zz", "next"}, {"qq", "zz", "next"}},
      {{"qq|aa|zz"}, {"qq", "zz"}},
      {{"qq | zz"}, {"qq", "zz"}},  // not closed on its line: an ordinary character
      {{"\\DeleteShortVerb{\\|} |aa|", "|bb|"}, {"aa", "bb"}},
      {{"\\MakeShortVerb*{\\+} +aa+ |bb| \\UndefineShortVerb\\+ +qq+"}, {"qq"}},
      {{"$|aa|$ qq"}, {"qq"}},
  };
  for (const auto& [lines, words] : cases) EXPECT_EQ(unknowns(lines), words) << lines[0];
  commands.short_verb.clear();
  EXPECT_EQ(unknowns({"|aa| \\MakeShortVerb{\\|} |bb|"}), Words{"aa"});
}

TEST_F(Scan, MathEndsAtABlankLineWithANotice) {
  tex();
  commands.entries.push_back("1label");
  struct Case {
    std::vector<std::string> lines;
    Words words;
    std::vector<std::string> notices;
  };
  const Case cases[] = {
      {{"$aa", "bb", "", "qq"}, {"qq"}, {"3: unclosed \"$\" of line 1 ends at a blank line"}},
      {{"text", "\\begin{equation} aa", " \t ", "qq \\end{equation}"},
       {"qq"},
       {"3: unclosed \"\\begin{equation}\" of line 2 ends at a blank line"}},
      {{"\\[ aa", "% a comment line is no blank line", "bb \\] qq"}, {"qq"}, {}},
      {{"\\begin{verbatim}", "", "aa", "\\end{verbatim}qq"}, {"qq"}, {}},  // verbatim goes on
      {{"text", "$$ aa"}, {}, {"2: unclosed \"$$\" runs to the end of the file"}},
      {{"\\begin{verbatim}", "aa"},
       {},
       {"1: unclosed \"\\begin{verbatim}\" runs to the end of the file"}},
      {{"\\label{aa", "", "qq"}, {"qq"}, {"2: unclosed argument of \"\\label\" of line 1 ends at a blank line"}},
      {{"qq", "\\label{aa", "bb"}, {"qq"}, {"2: unclosed argument of \"\\label\" runs to the end of the file"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unknowns(c.lines), c.words) << c.lines[0];
    EXPECT_EQ(notices, c.notices) << c.lines[0];
  }
}

TEST_F(Scan, LatexNotationIsLookedUpAsItsLetters) {
  tex();
  const std::pair<std::string, Words> cases[] = {
      {"Schr\\\"odinger Schr\\\"{o}dinger Schr{\\\"o}dinger Schr\x94" "dinger caf\\'e caf\\'{e}", {}},
      {"hyphen\\-ation kn\\-own", {}},
      {"Schr\\\"odingr", {"Schr\\\"odingr"}},  // reported as written
      {"co\\-op\\-qq", {"co\\-op\\-qq"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(unknowns({line}), words) << line;
}

TEST_F(Scan, EmptyGroupsEndWords) {
  tex();
  const std::pair<std::string, Words> cases[] = {
      {"\\BS{}qq", {"qq"}},
      {"\\LaTeX{}qq", {"qq"}},
      {"zz{}qq", {"zz", "qq"}},
      {"stra\\ss{}qq", {"stra\\ss{}qq"}},  // the braces end the name of \ss
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(unknowns({line}), words) << line;
}

TEST_F(Scan, WordBeforeAContinuedArgumentKnowsItsLine) {
  tex();
  commands.entries.push_back("1footnote");
  EXPECT_EQ(unknowns({"qq\\footnote{aa", "bb", "cc} zz"}), (Words{"qq^2", "zz"}));
}

// Runs of letters are taken whole; only words of the checked lengths reach
// the dictionary, however long the run.
TEST_F(Scan, RunsOfLettersAtTheLengthLimits) {
  const std::string q40(40, 'q'), q41(41, 'q'), huge(100000, 'q');
  const std::pair<std::string, Words> cases[] = {
      {"q " + q40 + " zz", {q40, "zz"}},
      {q41 + " zz", {"zz"}},
      {huge + " zz " + huge, {"zz"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(unknowns({line}), words) << line.substr(0, 60);
  settings.min_len = 4;
  EXPECT_EQ(unknowns({"qqq qqqq"}), Words{"qqqq"});
}

TEST_F(Scan, LongWordsAndBuffersStayInBounds) {
  tex();
  std::string many(300, '{');
  EXPECT_EQ(unknowns({many + "qq"}), Words{"qq"});
  // A group or contraction that would make the word longer than 40 ends it.
  EXPECT_EQ(unknowns({std::string(39, 'q') + "{\\ss}q"}), (Words{std::string(39, 'q'), "{\\ss}q"}));
  // Past 40 characters a word with an apostrophe is never checked, as one
  // of letters alone: no part of it is a word of its own.
  EXPECT_EQ(unknowns({std::string(38, 'q') + "'ll"}), Words{});
  EXPECT_EQ(unknowns({std::string(35, 'q') + "'sknown zz"}), Words{"zz"});
  EXPECT_EQ(unknowns({std::string(37, 'q') + "'ll"}), Words{std::string(37, 'q') + "'ll"});
  // Letters after a group up to the longest word checked, and on into the
  // store's last place and past it, never stored out of bounds.
  const std::string group = std::string(20, 'q') + "{\\ss}";
  EXPECT_EQ(unknowns({group + std::string(15, 'q') + " zz"}), (Words{group + std::string(15, 'q'), "zz"}));
  for (int after : {16, 17, 18}) EXPECT_EQ(unknowns({group + std::string(after, 'q') + " zz"}), Words{"zz"}) << after;
  EXPECT_EQ(unknowns({"\\" + std::string(60, 'q')}), Words{std::string(20, 'q')});  // the name takes 40
}

}  // namespace
