// Whole checking runs on small files, with scripted decisions.
#include "checker/driver.h"

#include <algorithm>

#include "check_fixture.h"
#include "dict/case_lookup.h"
#include "dict/table.h"

namespace {

using Driver = CheckFixture;

TEST_F(Driver, NoChangeLeavesTheInputUntouched) {
  write_file(input, "Teh cat\r\nsat on teh mat");
  timespec old[2] = {{1000000, 0}, {1000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, input.c_str(), old, 0), 0);
  script.rules = {{"Teh", decided(DEC_IGNORE_ALL)}};
  EXPECT_EQ(check_again(), RunEnd::unchanged);
  struct stat st {};
  ASSERT_EQ(::stat(input.c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000);
  EXPECT_EQ(read_file(input), "Teh cat\r\nsat on teh mat");
  EXPECT_FALSE(exists(".in.txt.kavlin-tmp"));
  EXPECT_EQ(script.asked, (std::vector<std::string>{"Teh", "teh"}));
  EXPECT_EQ(run->counts.lines, 2u);
  EXPECT_EQ(run->counts.unknown, 2u);
}

// Each change touches only its own bytes; every line keeps its own end.
TEST_F(Driver, ReplacementsChangeOnlyTheirBytes) {
  struct Case {
    std::string in;
    std::vector<std::pair<std::string, Decision>> rules;
    std::string out;
  };
  const Case cases[] = {
      {"Teh cat\r\nsat on teh mat\nTeh", {{"Teh", decided(DEC_REPLACE, "The")}}, "The cat\r\nsat on teh mat\nThe"},
      {"a Teh b\n\r\nteh\n", {{"teh", decided(DEC_REPLACE, "the")}}, "a Teh b\n\r\nthe\n"},
      {"x Teh Teh y\r\n", {{"Teh", decided(DEC_REPLACE_ALL, "Thee")}}, "x Thee Thee y\r\n"},
      {"Teh, cat", {{"Teh", decided(DEC_MARK, "TehQQ")}}, "TehQQ, cat"},
      {"one two\n", {{"one", decided(DEC_REPLACE, "")}, {"two", decided(DEC_REPLACE, "three")}}, " three\n"},
      // A word that ends the line, or ends at a NUL byte, taken out altogether.
      {"Teh", {{"Teh", decided(DEC_REPLACE, "")}}, ""},
      {std::string("Teh\0qq\n", 7), {{"Teh", decided(DEC_REPLACE, "")}}, std::string("\0qq\n", 4)},
      {"cat Teh\r\n", {{"Teh", decided(DEC_REPLACE, "")}}, "cat \r\n"},
  };
  for (const Case& c : cases) {
    run = std::make_unique<CheckRun>();
    script.rules = c.rules;
    EXPECT_EQ(check(c.in), RunEnd::written) << c.in;
    EXPECT_EQ(read_file(input), c.out);
    EXPECT_FALSE(exists(".in.txt.kavlin-tmp"));
  }
}

TEST_F(Driver, ReplaceAllSettlesLaterOccurrencesOfTheExactWord) {
  script.rules = {{"Teh", decided(DEC_REPLACE_ALL, "The")}, {"Mrak", decided(DEC_MARK_ALL, "MrakQQ")}};
  EXPECT_EQ(check("Teh cat teh\nMrak Teh sat\nteh Mrak Teh\n"), RunEnd::written);
  EXPECT_EQ(read_file(input), "The cat teh\nMrakQQ The sat\nteh MrakQQ The\n");
  EXPECT_EQ(script.asked, (std::vector<std::string>{"Teh", "teh", "Mrak", "teh"}));
  EXPECT_EQ(run->journal.counts.replaced, 3);
  EXPECT_EQ(run->journal.counts.marked, 2);
}

// In a LaTeX file a word is the same in every notation: a decision for all
// occurrences covers the others, each replaced in its own notation.
TEST_F(Driver, LatexDecisionsForAllCoverEveryNotation) {
  TexCommands commands;
  run->doc.sc.commands = &commands;
  run->doc.sc.settings.tex_mode = run->doc.sc.settings.math_ignore = run->doc.sc.settings.percent_ignore = true;
  script.rules = {{"Schr\\\"odingr", decided(DEC_REPLACE_ALL, "Schr\\\"odinger")},
                  {"W\\\"urz", decided(DEC_IGNORE_ALL)},
                  {"Gr\\\"utz", decided(DEC_MARK_ALL, "Gr\\\"utzQQ")}};
  EXPECT_EQ(check("Schr\\\"odingr W\\\"urz Gr\\\"utz\nSchr{\\\"o}dingr W{\\\"u}rz Gr\\\"{u}tz Schr\x94" "dingr\n"),
            RunEnd::written);
  EXPECT_EQ(read_file(input),
            "Schr\\\"odinger W\\\"urz Gr\\\"utzQQ\nSchr{\\\"o}dinger W{\\\"u}rz Gr\\\"{u}tzQQ Schr\x94" "dinger\n");
  EXPECT_EQ(script.asked, (std::vector<std::string>{"Schr\\\"odingr", "W\\\"urz", "Gr\\\"utz"}));
  EXPECT_TRUE(lookup_word(*dict, "W\x81rz"));  // ignored everywhere as its letters
}

TEST_F(Driver, LatexNoticesGoToTheMessageLine) {
  TexCommands commands;
  run->doc.sc.commands = &commands;
  run->doc.sc.settings.tex_mode = run->doc.sc.settings.math_ignore = run->doc.sc.settings.percent_ignore = true;
  check("the $x\n\nqzxv\n\\begin{verbatim} $\n\nzz\n");
  EXPECT_EQ(script.asked, (std::vector<std::string>{"qzxv"}));
  EXPECT_EQ(script.messages, (std::vector<std::string>{"Line 2: unclosed \"$\" of line 1 ends at a blank line.",
                                                       "Line 4: unclosed \"\\begin{verbatim}\" runs to the end of the file."}));
  EXPECT_EQ(run->notice, script.messages.back());  // for the next word shown
}

// Later occurrences keep their own capitals, in the variants the
// case-tolerant lookup allows: a lower-case decision covers the
// capitalized and the all-capitals word, a capitalized one the
// all-capitals word; mixed capitals are another word.
TEST_F(Driver, ReplaceAllKeepsEachOccurrencesCapitals) {
  struct Case {
    std::string in;
    std::vector<std::pair<std::string, Decision>> rules;
    std::string out;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {"flimp. Flimp on FLIMP, fLIMP.\n",
       {{"flimp", decided(DEC_REPLACE_ALL, "plimp")}, {"fLIMP", decided(DEC_IGNORE)}},
       "plimp. Plimp on PLIMP, fLIMP.\n",
       {"flimp", "fLIMP"}},
      {"Flimp flimp FLIMP\n",
       {{"Flimp", decided(DEC_REPLACE_ALL, "Plimp")}, {"flimp", decided(DEC_IGNORE)}},
       "Plimp flimp PLIMP\n",
       {"Flimp", "flimp"}},
      {"qwx. Qwx, QWX\n", {{"qwx", decided(DEC_REPLACE_ALL, "the mat")}}, "the mat. The mat, THE MAT\n", {"qwx"}},
      {"mrak Mrak MRAK\n", {{"mrak", decided(DEC_MARK_ALL, "mrakQQ")}}, "mrakQQ MrakQQ MRAKQQ\n", {"mrak"}},
  };
  for (const Case& c : cases) {
    run = std::make_unique<CheckRun>();
    script.asked.clear();
    script.rules = c.rules;
    EXPECT_EQ(check(c.in), RunEnd::written) << c.in;
    EXPECT_EQ(read_file(input), c.out) << c.in;
    EXPECT_EQ(script.asked, c.asked) << c.in;
  }
}

// Capitals and notation together: a sentence-initial word in another LaTeX
// notation takes the replacement in its own form. Capitals around an
// accented letter are mixed capitals (the accented letter is no capital),
// as for the lookup: that word is asked again.
TEST_F(Driver, LatexCapitalsAndNotationTogether) {
  TexCommands commands;
  run->doc.sc.commands = &commands;
  run->doc.sc.settings.tex_mode = run->doc.sc.settings.math_ignore = run->doc.sc.settings.percent_ignore = true;
  script.rules = {{"schr\\\"odingr", decided(DEC_REPLACE_ALL, "schr\\\"odinger")}};
  EXPECT_EQ(check("schr\\\"odingr. Schr{\\\"o}dingr SCHR\\\"ODINGR\n"), RunEnd::written);
  EXPECT_EQ(read_file(input), "schr\\\"odinger. Schr{\\\"o}dinger SCHR\\\"ODINGR\n");
  EXPECT_EQ(script.asked, (std::vector<std::string>{"schr\\\"odingr", "SCHR\\\"ODINGR"}));
}

// A line far longer than any buffer is one line: words across every 513th
// column are whole, and each takes a longer text (here a mark).
TEST_F(Driver, ALongLineComesBackWhole) {
  std::vector<std::string> words;
  std::string line = long_line("ab", words);
  for (const std::string& w : words) script.rules.push_back({w, decided(DEC_MARK, w + "QQ")});
  EXPECT_EQ(check("Teh cat\n" + line + "\r\nTeh"), RunEnd::written);
  std::vector<std::string> asked = {"Teh"};
  asked.insert(asked.end(), words.begin(), words.end());
  asked.push_back("Teh");
  EXPECT_EQ(script.asked, asked);
  std::string want = line;
  for (auto w = words.rbegin(); w != words.rend(); ++w) want.insert(want.find(*w) + w->size(), "QQ");
  EXPECT_EQ(read_file(input), "Teh cat\n" + want + "\r\nTeh");
  EXPECT_EQ(run->journal.counts.marked, static_cast<int>(words.size()));
}

// Decisions live only as long as their line is kept: with room for one
// line the replace-all is gone when the next line comes.
TEST_F(Driver, EvictedDecisionsNoLongerApply) {
  const std::pair<std::int64_t, std::vector<std::string>> cases[] = {
      {1 << 20, {"Teh"}},
      {8, {"Teh", "Teh"}},
  };
  for (const auto& [budget, asked] : cases) {
    run = std::make_unique<CheckRun>();
    script.asked.clear();
    script.rules = {{"Teh", decided(DEC_REPLACE_ALL, "The")}};
    EXPECT_EQ(check("Teh cat\nsat Teh\n", budget), RunEnd::written);
    EXPECT_EQ(script.asked, asked) << budget;
    EXPECT_EQ(read_file(input), "The cat\nsat The\n");
  }
}

TEST_F(Driver, TheJournalForgetsItsOldestEntryAfterFourHundred) {
  std::string text = "Teh\n";
  for (int i = 0; i < JOURNAL_SIZE; ++i) text += "Qwx\n";
  script.rules = {{"Teh", decided(DEC_REPLACE_ALL, "The")}};
  EXPECT_EQ(check(text + "Teh\n"), RunEnd::written);
  EXPECT_EQ(script.asked.size(), JOURNAL_SIZE + 2u);
  EXPECT_EQ(script.asked.back(), "Teh");
  EXPECT_EQ(read_file(input).substr(0, 8), "The\nQwx\n");
}

// The user asks for a replacement that would make the line too long and
// meanwhile ignores the word everywhere: the refusal keeps the session
// going, and asked again the word is settled as ignored automatically.
// A replacement that makes a long line longer still goes in.
TEST_F(Driver, ALongLineTakesALongerReplacement) {
  std::string line;
  for (int i = 0; i < 7000; ++i) line += "ab ";
  script.rules = {{"Qwx", decided(DEC_REPLACE, std::string(40, 'y'))}};
  script.on_ask = [](Script& s, const std::string& word) { add_entry(*s.dict, word.c_str(), EntryKind::extra); };
  EXPECT_EQ(check(line + "Qwx\r\nQwx\n"), RunEnd::written);
  EXPECT_EQ(script.asked, std::vector<std::string>{"Qwx"});
  EXPECT_EQ(script.messages, std::vector<std::string>{});
  EXPECT_EQ(read_file(input), line + std::string(40, 'y') + "\r\nQwx\n");
}

TEST_F(Driver, LeavingEarlyCopiesTheUnreadRest) {
  std::string rest = "Teh\r\nno end";
  for (int i = 0; i < 3000; ++i) rest += " ab";
  script.rules = {{"Teh", decided(DEC_REPLACE, "The")}, {"Qwx", answered(Answer::exit_save)}};
  EXPECT_EQ(check(std::string("Teh cat\nQwx\n") += rest), RunEnd::written);
  EXPECT_EQ(read_file(input), std::string("The cat\nQwx\n") += rest);
  script.rules = {{"Teh", decided(DEC_REPLACE, "The")}, {"Qwx", answered(Answer::exit_discard)}};
  run = std::make_unique<CheckRun>();
  EXPECT_EQ(check("Teh cat\nQwx\n"), RunEnd::discarded);
  EXPECT_EQ(read_file(input), "Teh cat\nQwx\n");
  EXPECT_FALSE(exists(".in.txt.kavlin-tmp"));
}

// A word ended by a command whose argument runs on over two more lines is
// reported after them: it is recorded and changed on its own line. When that
// line has already left a tiny ring, the word is passed over unchanged.
TEST_F(Driver, AWordBeforeALongArgumentIsChangedOnItsOwnLine) {
  TexCommands commands;
  commands.entries.push_back("1footnote");
  const std::tuple<std::int64_t, std::vector<std::string>, std::string> cases[] = {
      {1 << 20, {"Teh", "Teh"}, "The\\footnote{aa\nbb\ncc} The\n"},
      {8, {"Teh"}, "Teh\\footnote{aa\nbb\ncc} The\n"},
  };
  for (const auto& [budget, asked, out] : cases) {
    run = std::make_unique<CheckRun>();
    run->doc.sc.settings.tex_mode = true;
    run->doc.sc.commands = &commands;
    script.asked.clear();
    script.rules = {{"Teh", decided(DEC_REPLACE, "The")}};
    EXPECT_EQ(check("Teh\\footnote{aa\nbb\ncc} Teh\n", budget), RunEnd::written);
    EXPECT_EQ(script.asked, asked) << budget;
    EXPECT_EQ(read_file(input), out);
  }
}

TEST_F(Driver, EveryHundredthLineIsReported) {
  std::string text;
  for (int i = 0; i < 250; ++i) text += "cat\n";
  EXPECT_EQ(check(text), RunEnd::unchanged);
  EXPECT_EQ(script.messages, (std::vector<std::string>{"100 lines done.", "200 lines done."}));
  EXPECT_EQ(run->counts.characters, 250u * 4);  // three letters and a line feed
}

}  // namespace

namespace {

int undo_now(void*, const CheckRun&, const JournalEntry&) { return 0; }
void nothing_left(void* context) { static_cast<Script*>(context)->messages.push_back("Nothing to undo."); }

TEST_F(Driver, ADecisionOnAnEvictedLineIsNoLongerUndone) {
  script.rules = {{"qqa", decided(DEC_REPLACE, "zz")}, {"qqb", answered(Answer::undo)}};
  script.on_ask = [](Script& s, const std::string&) {
    if (std::count(s.asked.begin(), s.asked.end(), "qqb") == 2)
      s.rules.back().second = decided(DEC_IGNORE);  // asked again
  };
  write_file(input, "qqa x\nthe cat\nsat on\nqqb\n");
  init_line_ring(run->ring, 12, 1000);  // room for about one line
  run->doc.sc.dict = dict.get();
  run->hook = DecisionHook{scripted, note, nullptr, undo_now, nothing_left, &script};
  EXPECT_EQ(check_file(*run, input, false, message), RunEnd::written);
  EXPECT_EQ(script.asked, (std::vector<std::string>{"qqa", "qqb", "qqb"}));
  EXPECT_EQ(std::count(script.messages.begin(), script.messages.end(), "Nothing to undo."), 1);
  EXPECT_EQ(read_file(input), "zz x\nthe cat\nsat on\nqqb\n");
}

TEST_F(Driver, UndoWhileTheLineIsKeptPutsTheWordBack) {
  script.rules = {{"qqa", decided(DEC_REPLACE, "zz")}, {"qqb", answered(Answer::undo)}};
  script.on_ask = [](Script& s, const std::string& word) {
    if (word == "qqb" && s.asked.size() > 2) s.rules = {{"qqa", decided(DEC_IGNORE)}, {"qqb", decided(DEC_IGNORE)}};
    if (word == "qqa" && s.asked.size() > 2) s.rules = {{"qqa", decided(DEC_IGNORE)}, {"qqb", decided(DEC_IGNORE)}};
  };
  write_file(input, "qqa x\nthe cat\nqqb\n");
  init_line_ring(run->ring, 1 << 20, 1000);
  run->doc.sc.dict = dict.get();
  run->hook = DecisionHook{scripted, note, nullptr, undo_now, nothing_left, &script};
  struct stat before {};
  ::stat(input.c_str(), &before);
  EXPECT_EQ(check_file(*run, input, true, message), RunEnd::unchanged);  // every change was taken back
  EXPECT_EQ(script.asked, (std::vector<std::string>{"qqa", "qqb", "qqa", "qqb"}));
  EXPECT_EQ(read_file(input), "qqa x\nthe cat\nqqb\n");
  struct stat after {};
  ::stat(input.c_str(), &after);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  EXPECT_FALSE(exists("in.txt.bak"));
  EXPECT_FALSE(exists(".in.txt.kavlin-tmp"));
}

int undo_to_qqa(void*, const CheckRun&, const JournalEntry& e) { return e.spot.word == "qqa" ? 0 : 2; }

// Undone back to a word before a definition, the scan goes on in the state
// it found the word in: the command is defined only from its line on.
TEST_F(Driver, UndoGoesBackToTheLatexStateAtTheWord) {
  TexCommands commands;
  run->doc.sc.commands = &commands;
  run->doc.sc.settings.tex_mode = true;
  script.rules = {{"qqy", decided(DEC_IGNORE)},
                  {"qqa", decided(DEC_REPLACE, "zz")},
                  {"qqd", decided(DEC_IGNORE)},
                  {"qqb", answered(Answer::undo)}};
  script.on_ask = [](Script& s, const std::string& word) {
    if (word != "qqb" && s.asked.size() > 4)
      s.rules = {{"qqa", decided(DEC_IGNORE)}, {"qqd", decided(DEC_IGNORE)}, {"qqb", decided(DEC_IGNORE)}};
  };
  write_file(input, "qqy\n\\cd{qqa} \\cd{qqd}\n\\newcommand\\cd[1]{\\texttt{#1}}\n\\cd{qqc} qqb\n");
  init_line_ring(run->ring, 1 << 20, 1000);
  run->doc.sc.dict = dict.get();
  run->hook = DecisionHook{scripted, note, nullptr, undo_to_qqa, nothing_left, &script};
  check_file(*run, input, true, message);
  EXPECT_EQ(script.asked, (std::vector<std::string>{"qqy", "qqa", "qqd", "qqb", "qqa", "qqd", "qqb"}));
}

}  // namespace

namespace {

// Words with letters the code page lacks all look alike to the scanner
// (Москва and Лондон alike): decisions for all occurrences hold for the
// same bytes only, and Ignore all keeps them out of the dictionaries.
TEST_F(Driver, DecisionsOnWordsWithLettersTheCodePageLacksGoByTheirBytes) {
  const std::string moskva = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
                    london = "\xD0\x9B\xD0\xBE\xD0\xBD\xD0\xB4\xD0\xBE\xD0\xBD";
  const std::string text = moskva + " " + london + "\n" + moskva + " " + london + " " + moskva + "\n";
  script.rules = {{moskva, decided(DEC_IGNORE_ALL)}, {london, decided(DEC_REPLACE_ALL, "London")}};
  EXPECT_EQ(check(text), RunEnd::written);
  EXPECT_EQ(script.asked, (std::vector<std::string>{moskva, london}));
  EXPECT_EQ(read_file(input), moskva + " London\n" + moskva + " London " + moskva + "\n");
  EXPECT_EQ(run->ignored_foreign, std::set<std::string>{moskva});
  EXPECT_FALSE(check_word_case(*dict, std::string(6, '\x98').data(), 6));  // no dictionary got it
}

}  // namespace

namespace {

// A word added during the run (Ignore all) is known at its next
// occurrence, and unknown again once the add is undone, though both verdicts
// were looked up before.
TEST_F(Driver, AnAddAndItsUndoChangeTheVerdictsOfLaterOccurrences) {
  script.rules = {{"qqz", decided(DEC_IGNORE_ALL)}, {"qqb", answered(Answer::undo)}};
  script.on_ask = [](Script& s, const std::string& word) {
    if (word == "qqz" && s.asked.size() > 1) s.rules = {{"qqz", decided(DEC_IGNORE)}, {"qqb", decided(DEC_IGNORE)}};
  };
  write_file(input, "qqz cat qqz\nqqb\nqqz\n");
  init_line_ring(run->ring, 1 << 20, 1000);
  run->doc.sc.dict = dict.get();
  run->hook = DecisionHook{scripted, note, nullptr, undo_now, nothing_left, &script};
  EXPECT_EQ(check_file(*run, input, false, message), RunEnd::unchanged);
  // qqz added: its second occurrence passes; undone at qqb: asked again, at
  // both of its occurrences in the line, and on the last line.
  EXPECT_EQ(script.asked, (std::vector<std::string>{"qqz", "qqb", "qqz", "qqz", "qqb", "qqz"}));
  std::string w = "qqz";
  EXPECT_FALSE(check_word_case(*dict, w.data(), 3));
}

}  // namespace

// Markup and code are not prose: in Markdown, HTML and code the driver
// stops only at the words of the text, and every byte outside the decided
// words goes back as it was, character references written as the word had
// them.
TEST_F(Driver, MarkupFilesKeepEveryByteOutsideTheDecidedWords) {
  struct Case {
    Format format;
    std::string in, out;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {Format::markdown,
       "---\r\ntitle: Teh\r\n---\r\n# Teh cat\r\n\r\n```sh\r\nteh --mat\r\n```\r\n[Teh](https://teh.org/teh \"teh\") `teh` "
       "<b class=teh>teh</b>\r\n",
       "---\r\ntitle: Teh\r\n---\r\n# The cat\r\n\r\n```sh\r\nteh --mat\r\n```\r\n[The](https://teh.org/teh \"the\") `teh` "
       "<b class=teh>the</b>\r\n",
       {"Teh", "Teh", "teh", "teh"}},
      {Format::html,
       "<!DOCTYPE html><p title=\"teh\">Teh <code>teh</code> caf&eacute;z&nbsp;m&#xE4;t</p>\n<script>teh</script>",
       "<!DOCTYPE html><p title=\"the\">The <code>teh</code> caf&eacute;&nbsp;mat</p>\n<script>teh</script>",
       {"teh", "Teh", "caf&eacute;z", "m&#xE4;t"}},  // as the document has them
      {Format::html, "<p>teh</p>", "<p>AT&amp;T &lt;3</p>", {"teh"}},
      {Format::xml, "<a x='teh'>teh &amp; caf&#233;z</a>\n", "<a x='teh'>the &amp; caf&#233;</a>\n", {"teh", "caf&#233;z"}},
      // Code: only comments and strings, in a file whose lines end either way.
      {Format::c, "int tehx; /* Teh\r\n * teh */ f(\"teh\\n\", 'q');\n// tehx\r\n",
       "int tehx; /* The\r\n * the */ f(\"the\\n\", 'q');\n// tehx\r\n", {"Teh", "teh", "teh"}},
      {Format::python, "def tehx():\n    \"\"\"Teh.\"\"\"  # teh\n", "def tehx():\n    \"\"\"The.\"\"\"  # the\n",
       {"Teh", "teh"}},
  };
  add_entry(*dict, "caf\x82", EntryKind::base);
  for (const Case& c : cases) {
    run = std::make_unique<CheckRun>();
    run->doc.format = c.format;
    const bool html_replacement = c.out == "<p>AT&amp;T &lt;3</p>";
    script.rules = {{"Teh", decided(DEC_REPLACE, "The")},
                    {"teh", decided(DEC_REPLACE, html_replacement ? "AT&T <3" : "the")},
                    {"caf\x82z", decided(DEC_REPLACE, "caf\x82")},
                    {"m\x84t", decided(DEC_REPLACE, "mat")}};
    script.asked.clear();
    EXPECT_EQ(check(c.in), RunEnd::written) << c.in;
    EXPECT_EQ(read_file(input), c.out) << c.in;
    EXPECT_EQ(script.asked, c.asked) << c.in;
  }
}

// The words added are saved before the result takes the file's place: a
// file that someone else changed meanwhile keeps its new text, the result
// goes aside, and the words are saved all the same.
TEST_F(Driver, WordsAreSavedBeforeTheFileIsReplaced) {
  static int saved;
  saved = 0;
  script.on_ask = [](Script& s, const std::string&) { write_file(s.input, "changed by someone else\n"); };
  script.rules = {{"qzxv", decided(DEC_REPLACE, "the")}};
  write_file(input, "the qzxv\n");
  init_line_ring(run->ring, 1 << 20, 1000);
  run->doc.sc.dict = dict.get();
  run->hook = DecisionHook{scripted, note, nullptr, nullptr, nullptr, &script, [](void*) { ++saved; }};
  EXPECT_EQ(check_file(*run, input, false, message), RunEnd::refused);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(read_file(input), "changed by someone else\n");
  EXPECT_NE(message.find("was changed by someone else"), std::string::npos) << message;
}

// A document with two names is written over in place, after a copy of it
// is made, so that both names show the checked text; a backup of it is
// that copy, and without backups the copy goes once the file is whole.
TEST_F(Driver, ADocumentWithTwoNamesKeepsThemBoth) {
  for (bool backup : {true, false}) {
    const std::string other = dir.file("other name.txt");
    std::remove(other.c_str());
    std::remove((input + ".bak").c_str());
    write_file(input, "Teh cat\n");
    ASSERT_EQ(::link(input.c_str(), other.c_str()), 0);
    struct stat before {};
    ::stat(input.c_str(), &before);
    run = std::make_unique<CheckRun>();
    script.rules = {{"Teh", decided(DEC_REPLACE, "The")}};
    EXPECT_EQ(check_again(1 << 20, backup), RunEnd::written) << message;
    EXPECT_EQ(read_file(input), "The cat\n");
    EXPECT_EQ(read_file(other), "The cat\n");
    struct stat after {};
    ::stat(input.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(exists("in.txt.bak"), backup);
    if (backup) {
      EXPECT_EQ(read_file(input + ".bak"), "Teh cat\n");
    }
    EXPECT_FALSE(exists(".in.txt.kavlin-tmp"));
  }
}
