// Whole checking sessions on the headless back end, in-process.
#include "checker_screen/checker_session.h"

#include <filesystem>
#include <sys/stat.h>

#include "screen/input.h"
#include "screen/video.h"
#include "session_fixture.h"

namespace {

TEST_F(Session_, MarkIgnoreAllAndAdd) {
  write_file(dir.file("mine.dic"), "");
  push_key(h, key::alt('m'));  // Teh
  push_key(h, key::alt('g'));  // qzxv, and its later occurrence settles by itself
  push_key(h, key::alt('a'));  // wrdz into the user dictionary
  push_key(h, key::ENTER);     // "Exit" on the statistics screen
  EXPECT_EQ(run("Teh qzxv\r\nqzxv wrdz end\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "TehQQ qzxv\r\nqzxv wrdz end\n");
  EXPECT_EQ(read_file(dir.file("doc.txt.bak")), "Teh qzxv\r\nqzxv wrdz end\n");
  EXPECT_EQ(read_file(dir.file("mine.dic")), "wrdz\n");
  EXPECT_TRUE(h.input.empty());
  EXPECT_FALSE(h.open);  // the screen was given back
}

TEST_F(Session_, ExitWithoutChangesLeavesEverythingAsItWas) {
  write_file(dir.file("mine.dic"), "");
  push_key(h, key::alt('x'));
  EXPECT_EQ(run("qzxv here\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "qzxv here\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("doc.txt.bak")));
  EXPECT_FALSE(std::filesystem::exists(dir.file(".doc.txt.kavlin-tmp")));
}

TEST_F(Session_, ExitAfterAChangeAsksWhetherToSave) {
  write_file(dir.file("mine.dic"), "");
  push_key(h, key::alt('m'));  // mark the first word
  push_key(h, key::alt('x'));  // on the second
  push_key(h, key::RIGHT);     // "No"
  push_key(h, key::ENTER);
  EXPECT_EQ(run("qzxv wrdz\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "qzxv wrdz\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file(".doc.txt.kavlin-tmp")));
  push_key(h, key::alt('m'));
  push_key(h, key::alt('x'));
  push_key(h, key::ENTER);  // "Yes": the rest is copied as it was
  EXPECT_EQ(run("qzxv wrdz\nmore qqqq\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "qzxvQQ wrdz\nmore qqqq\n");
}

// Ctrl-C, which a terminal user leaves with, asks what eXit asks: from the
// edit line, and with an action highlighted.
TEST_F(Session_, CtrlCAsksWhatExitAsks) {
  write_file(dir.file("mine.dic"), "");
  push_key(h, key::ctrl('c'));  // nothing changed: no question
  EXPECT_EQ(run("qzxv wrdz\n"), 0);
  EXPECT_TRUE(h.input.empty());
  push_key(h, key::alt('m'));   // the first word marked
  push_key(h, key::DOWN);       // a highlight on the second
  push_key(h, key::ctrl('c'));
  push_key(h, key::RIGHT);      // "No"
  push_key(h, key::ENTER);
  EXPECT_EQ(run("qzxv wrdz\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "qzxv wrdz\n");
  EXPECT_TRUE(h.input.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file(".doc.txt.kavlin-tmp")));
}

TEST_F(Session_, StatisticsAtTheEndOfTheFile) {
  write_file(dir.file("mine.dic"), "");
  push_key(h, key::alt('m'));    // mark the first
  push_key(h, key::SPACE);       // ignore the second
  push_key(h, key::RIGHT);       // "Cancel": the undo box
  push_key(h, key::ENTER);
  push_key(h, key::ESC);         // nothing undone: asked again
  push_key(h, key::ENTER);       // "Exit"
  EXPECT_EQ(run("one qzxv\ntwo wrdz\n"), 0);
  auto row = [&](int r) {
    std::string s;
    for (int c = 1; c < 79; ++c) s.push_back(static_cast<char>(cell_char(h.shown, c, r)));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(row(6), "*** End of File ***");
  EXPECT_EQ(row(7), "# of processed lines = 2, words = 4, characters = 18");  // each line feed once
  EXPECT_EQ(row(8), "# of words ignored = 1, replaced = 0, marked = 1");
  EXPECT_EQ(row(11), "TOTAL # of words spotted = 2");
  EXPECT_EQ(row(5), "two wrdz");
  EXPECT_EQ(read_file(dir.file("doc.txt")), "one qzxvQQ\ntwo wrdz\n");
}

// Undone decisions leave the counts as if they had never been taken: of
// each kind, and the words checked again after an undo count once.
TEST_F(Session_, StatisticsCountWhatHappenedAfterAnUndo) {
  struct Case {
    std::vector<key::Key> keys;  // up to the statistics screen
    const char* counted;         // row 8
    const char* spotted;         // row 11
  };
  auto k = [](char c) { return key::typed(c); };
  const Case cases[] = {
      // replace, undo it, ignore instead; then replace the others
      {{k('1'), key::alt('u'), key::ENTER, key::SPACE, k('1'), k('1')}, "# of words ignored = 1, replaced = 2, marked = 0",
       "TOTAL # of words spotted = 3"},
      // mark, undo it, mark again
      {{key::alt('m'), key::alt('u'), key::ENTER, key::alt('m'), key::SPACE, key::SPACE},
       "# of words ignored = 2, replaced = 0, marked = 1", "TOTAL # of words spotted = 3"},
      // ignore, undo it, replace
      {{key::SPACE, key::alt('u'), key::ENTER, k('1'), key::SPACE, key::SPACE},
       "# of words ignored = 2, replaced = 1, marked = 0", "TOTAL # of words spotted = 3"},
  };
  auto row = [&](int r) {
    std::string s;
    for (int c = 1; c < 79; ++c) s.push_back(static_cast<char>(cell_char(h.shown, c, r)));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  };
  for (const Case& c : cases) {
    write_file(dir.file("mine.dic"), "");
    for (key::Key e : c.keys) {
      if (e == k('1')) push_pause(h, 1);  // a digit typed while the candidates are made is lost
      push_key(h, e);
    }
    push_key(h, key::ENTER);  // "Exit"
    EXPECT_EQ(run("This is a tset of teh undo.\nAnother line wiht words.\n"), 0);
    EXPECT_EQ(row(7), "# of processed lines = 2, words = 10, characters = 53") << c.counted;  // "a" is too short
    EXPECT_EQ(row(8), c.counted);
    EXPECT_EQ(row(11), c.spotted);
    std::remove(dir.file("doc.txt.bak").c_str());
  }
}

TEST_F(Session_, TypedReplacementThatIsUnknownAsksWhereToAdd) {
  write_file(dir.file("mine.dic"), "");
  push_pause(h, 1);               // typed while candidates are made, keys would be lost
  push_key(h, key::ESC);          // empty the edit line
  for (char c : std::string("zork")) push_key(h, static_cast<std::uint16_t>(c));
  push_key(h, key::alt('r'));
  push_key(h, key::DOWN);         // "Add to doc.dic and Replace"
  push_key(h, key::ENTER);
  push_key(h, key::ENTER);        // "Exit"
  EXPECT_EQ(run("qzxv\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "zork\n");
  EXPECT_EQ(read_file(dir.file("doc.dic")), "zork\n");
}

}  // namespace


namespace {

TEST_F(Session_, ReplaceAllKeepsTheCapitalsOfLaterOccurrences) {
  write_file(dir.file("mine.dic"), "");
  push_pause(h, 1);
  push_key(h, key::ESC);
  for (char c : std::string("the")) push_key(h, static_cast<std::uint16_t>(c));
  push_key(h, key::alt('p'));  // replace all teh
  push_key(h, key::SPACE);     // tEH is another word: asked, ignored once
  push_key(h, key::ENTER);     // Exit at the end
  EXPECT_EQ(run("teh cat, Teh\nteh dog, TEH\nTeh end tEH\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "the cat, The\nthe dog, THE\nThe end tEH\n");
  EXPECT_TRUE(h.input.empty());
}

}  // namespace

namespace {

TEST_F(Session_, ADecisionWhoseLogLineIsTooLongIsRefused) {
  write_file(dir.file("mine.dic"), "");
  std::string fd = dir.file(std::string(80 - dir.path.size() - 1, 'f'));
  std::string word(40, 'q'), repl(40, 'z');
  push_pause(h, 1);
  push_key(h, key::ESC);
  for (char c : repl) push_key(h, static_cast<std::uint16_t>(c));
  push_key(h, key::alt('p'));  // replace all by an unknown word
  push_key(h, key::DOWN);      // add it to the file dictionary: the log would not fit
  push_key(h, key::ENTER);
  push_key(h, key::SPACE);  // the word is offered again: ignore it
  push_key(h, key::ENTER);  // Exit
  EXPECT_EQ(run(word + "\n", {"-fd", fd}), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), word + "\n");
  EXPECT_FALSE(std::filesystem::exists(fd));
}

}  // namespace

namespace {


void undo_further(Headless& h) {
  push_key(h, key::DOWN);
  push_key(h, key::DOWN);
  push_key(h, key::ENTER);
}

TEST_F(Session_, UndoFurtherBackToNothingThenCheckingStartsAgain) {
  write_file(dir.file("mine.dic"), "");
  for (int i = 0; i < 3; ++i) push_key(h, key::alt('m'));
  push_key(h, key::alt('u'));  // at the fourth word
  for (int i = 0; i < 3; ++i) undo_further(h);
  push_key(h, key::ENTER);     // "Nothing to undo."
  push_key(h, key::alt('m'));  // the first word is offered again
  for (int i = 0; i < 3; ++i) push_key(h, key::SPACE);
  push_key(h, key::ENTER);  // Exit
  EXPECT_EQ(run("aaq bbq\nccq ddq\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "aaqQQ bbq\nccq ddq\n");
  EXPECT_TRUE(h.input.empty());
}

TEST_F(Session_, UndoAtTheFirstWordHasNothingToUndo) {
  write_file(dir.file("mine.dic"), "");
  push_key(h, key::alt('u'));
  push_key(h, key::ENTER);     // "Nothing to undo."
  push_key(h, key::alt('m'));  // the same word again
  push_key(h, key::ENTER);     // Exit
  EXPECT_EQ(run("aaq\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "aaqQQ\n");
}

TEST_F(Session_, UndoAnAddTakesTheWordOutAgain) {
  write_file(dir.file("mine.dic"), "");
  push_key(h, key::alt('a'));  // aaq into the user dictionary
  push_key(h, key::alt('u'));  // at bbq: undo the add
  push_key(h, key::ENTER);
  push_key(h, key::SPACE);  // aaq is offered again: ignore it
  push_key(h, key::SPACE);  // bbq
  push_key(h, key::SPACE);  // and the second aaq is unknown again
  push_key(h, key::ENTER);  // Exit
  EXPECT_EQ(run("aaq bbq aaq\n"), 0);
  EXPECT_EQ(read_file(dir.file("mine.dic")), "");
  EXPECT_TRUE(h.input.empty());
}

TEST_F(Session_, UndoAtTheEndOfTheFile) {
  write_file(dir.file("mine.dic"), "");
  push_key(h, key::SPACE);     // aaq
  push_key(h, key::alt('m'));  // bbq marked
  push_key(h, key::RIGHT);     // "Cancel" at the end: undo
  push_key(h, key::ENTER);
  push_key(h, key::ENTER);  // "Undo" the mark
  push_key(h, key::SPACE);  // bbq again: ignore
  push_key(h, key::ENTER);  // Exit
  EXPECT_EQ(run("aaq\nbbq\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "aaq\nbbq\n");
  EXPECT_TRUE(h.input.empty());
}

}  // namespace

namespace {

// Random decisions and undos against a small model of what must stand.
TEST_F(Session_, RandomDecisionsAndUndosLeaveExactlyTheKeptDecisions) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    write_file(dir.file("mine.dic"), "");
    std::remove(dir.file("doc.txt.bak").c_str());
    const int n = 24;
    std::vector<std::string> words;
    for (int i = 0; i < n; ++i) words.push_back(std::string("xq") + static_cast<char>('a' + i % 26) + "vz");
    std::string text;
    for (int i = 0; i < n; ++i) text += words[i] + (i % 5 == 4 ? "\n" : " ");
    text += "\n";

    std::vector<bool> marked;  // the decisions that stand, oldest first
    std::srand(seed);
    h = Headless{};
    while (static_cast<int>(marked.size()) < n) {
      int r = std::rand() % 10;
      if (r < 3) {
        push_key(h, key::alt('u'));
        push_key(h, key::ENTER);  // "Undo", or the O.K. of "Nothing to undo."
        if (!marked.empty()) marked.pop_back();
      } else {
        bool mark = r < 6;
        push_key(h, mark ? key::alt('m') : key::SPACE);
        marked.push_back(mark);
      }
    }
    push_key(h, key::ENTER);  // Exit
    ASSERT_EQ(run(text), 0) << "seed " << seed;
    std::string expected;
    for (int i = 0; i < n; ++i) expected += words[i] + (marked[i] ? "QQ" : "") + (i % 5 == 4 ? "\n" : " ");
    expected += "\n";
    EXPECT_EQ(read_file(dir.file("doc.txt")), expected) << "seed " << seed;
    EXPECT_TRUE(h.input.empty()) << "seed " << seed;
  }
}

}  // namespace

namespace {

TEST_F(Session_, UndoingAReplaceAllTakesBackItsAutomaticReplacements) {
  write_file(dir.file("mine.dic"), "");
  push_pause(h, 1);
  push_key(h, key::ESC);
  for (char c : std::string("the")) push_key(h, static_cast<std::uint16_t>(c));
  push_key(h, key::alt('p'));  // teh replaced here, Teh and TEH by themselves
  push_key(h, key::RIGHT);     // "Cancel" at the end
  push_key(h, key::ENTER);
  push_key(h, key::ENTER);                              // "Undo" the replace-all
  for (int i = 0; i < 3; ++i) push_key(h, key::SPACE);  // each teh is offered again
  push_key(h, key::ENTER);                              // Exit
  EXPECT_EQ(run("teh a\nTeh b TEH\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "teh a\nTeh b TEH\n");
  EXPECT_TRUE(h.input.empty());
}

// Ignore all on a word with letters the code page lacks holds for its bytes
// only (Лондон is still asked), and undo takes it back.
TEST_F(Session_, IgnoreAllOnAWordTheCodePageLacksAndItsUndo) {
  write_file(dir.file("mine.dic"), "");
  const std::string moskva = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
                    london = "\xD0\x9B\xD0\xBE\xD0\xBD\xD0\xB4\xD0\xBE\xD0\xBD";
  push_key(h, key::alt('g'));  // Москва, everywhere
  push_key(h, key::SPACE);     // Лондон; the second Москва settles by itself
  push_key(h, key::RIGHT);     // "Cancel" at the end
  push_key(h, key::ENTER);
  push_key(h, key::DOWN);      // "Undo further": Лондон ...
  push_key(h, key::DOWN);
  push_key(h, key::ENTER);
  push_key(h, key::ENTER);     // ... and "Undo" Москва's ignore all
  for (int i = 0; i < 3; ++i) push_key(h, key::alt('m'));  // all three offered again, and marked
  push_key(h, key::ENTER);
  EXPECT_EQ(run(moskva + " " + london + " " + moskva + "\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), moskva + "QQ " + london + "QQ " + moskva + "QQ\n");
  EXPECT_TRUE(h.input.empty());
}

}  // namespace

namespace {

// A word in a long line is shown in the part of the line around it, with the
// marks that more text lies on either side; the next row is the next line.
// Marking every word across the old 513-column pieces writes the line back
// whole.
TEST_F(Session_, ALongLineIsShownAroundItsWordAndWrittenBackWhole) {
  write_file(dir.file("mine.dic"), "");
  std::vector<std::string> words;
  std::string line = long_line("on", words);
  std::string text = "on\n" + line + "\nnext line\n";
  EXPECT_EQ(run(text), EXIT_SCRIPT_ENDED);  // the script ends with the first word on offer
  auto row = [&](int r, int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(cell_char(h.shown, c, r)));
    return s;
  };
  EXPECT_EQ(row(5, 1, 2), "on");
  EXPECT_EQ(row(6, 75, 78), words[0]);
  EXPECT_EQ(cell_char(h.shown, 0, 6), 174);
  EXPECT_EQ(cell_char(h.shown, 79, 6), 175);
  EXPECT_EQ(row(7, 1, 9), "next line");
  std::remove(dir.file("$k$.tmp").c_str());

  for (std::size_t i = 0; i < words.size(); ++i) push_key(h, key::alt('m'));  // mark each
  push_key(h, key::ENTER);
  EXPECT_EQ(run(text), 0);
  std::string want = line;
  for (auto w = words.rbegin(); w != words.rend(); ++w) want.insert(want.find(*w) + w->size(), "QQ");
  EXPECT_EQ(read_file(dir.file("doc.txt")), "on\n" + want + "\nnext line\n");
  EXPECT_TRUE(h.input.empty());
}

}  // namespace

namespace {

// The output an interrupted run left is kept, a box says where, and the
// check goes on.
TEST_F(Session_, AnInterruptedRunsOutputIsKeptAndSaidInABox) {
  write_file(dir.file("mine.dic"), "");
  write_file(dir.file(".doc.txt.kavlin-tmp"), "partial\n");
  push_key(h, key::ENTER);  // "O.K." in the box
  push_key(h, key::alt('m'));
  push_key(h, key::ENTER);  // Exit
  testing::internal::CaptureStdout();
  EXPECT_EQ(run("qzxv\n"), 0);
  std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("kept as \"" + dir.file("doc.txt.interrupted") + "\""), std::string::npos) << console;
  EXPECT_EQ(read_file(dir.file("doc.txt.interrupted")), "partial\n");
  EXPECT_EQ(read_file(dir.file("doc.txt")), "qzxvQQ\n");
  EXPECT_TRUE(h.input.empty());
}

// A result that cannot take the file's place: the message line shows what
// fits, and the whole message follows on the console once the screen is
// given back.
TEST_F(Session_, AFailedWriteBackIsSaidWholeAfterTheScreen) {
  write_file(dir.file("mine.dic"), "");
  std::filesystem::create_directories(dir.file("doc.txt.bak/in-the-way"));
  push_key(h, key::alt('m'));
  push_key(h, key::ENTER);  // Exit
  push_key(h, key::ENTER);  // the key the message waits for
  testing::internal::CaptureStderr();
  EXPECT_EQ(run("qzxv\n"), 1);
  std::string console = testing::internal::GetCapturedStderr();
  EXPECT_NE(console.find("Can't make the backup \"" + dir.file("doc.txt.bak") + "\""), std::string::npos) << console;
  EXPECT_NE(console.find("the checked text is in \"" + dir.file("doc.txt.corrected") + "\"."), std::string::npos)
      << console;
  EXPECT_EQ(read_file(dir.file("doc.txt")), "qzxv\n");
  EXPECT_EQ(read_file(dir.file("doc.txt.corrected")), "qzxvQQ\n");
  EXPECT_FALSE(h.open);
}

// A damaged base dictionary ends the run in the error box before anything is
// written.
TEST_F(Session_, ADamagedBaseDictionaryEndsTheRunAndTouchesNothing) {
  write_file(dir.file("mine.dic"), "");
  write_file(dir.file("e.dic"), std::string("\x02\0\0ab\xe2\xe3\x27\n", 9));  // an empty second stem
  push_key(h, key::ENTER);  // the key the error box waits for
  EXPECT_EQ(run("qzxv\n", {"-bd", dir.file("e.dic")}), 1);
  EXPECT_TRUE(h.input.empty());
  EXPECT_FALSE(h.open);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "qzxv\n");
  EXPECT_EQ(read_file(dir.file("mine.dic")), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 3);
}

// A user dictionary deep in folders, in a home directory of a long name: the
// message line shows the beginning of the name while it loads, and the run
// goes on.
TEST_F(Session_, ALongDictionaryPathIsCutOnTheMessageLine) {
  std::string home = dir.path;
  for (int i = 0; i < 4; ++i) home += "/" + std::string(60, 'd');
  std::filesystem::create_directories(home);
  write_file(home + "/.kavlin.dic", "");
  ScopedEnv no_kavlin_dir("KAVLIN_DIR", ""), long_home("HOME", home.c_str());
  push_key(h, key::alt('a'));  // qzxv into it
  push_key(h, key::ENTER);     // "Exit" on the statistics screen
  EXPECT_EQ(run("qzxv here\n", {}, false), 0);
  EXPECT_EQ(read_file(home + "/.kavlin.dic"), "qzxv\n");
}

}  // namespace

namespace {

// A document in UTF-8: BOM, line ends, typographic punctuation, a CJK word,
// an invalid byte and a letter the code page lacks all come back as they
// were; only the decided words change, each in UTF-8.
const std::string UTF8_DOC =
    "\xEF\xBB\xBFSchr\xC3\xB6" "dinger\xE2\x80\x99s caf\xC3\xA9 \xE2\x80\x94 isn\xE2\x80\x99t \xE6\x9D\xB1\xE4\xBA\xAC na\xC3\xAFve?\r\n"
    "Gr\xC3\xBC\xC3\x9F" "e from \xC5\x92uvre, \xFF bad byte, wrodng.\n";

TEST_F(Session_, AUtf8DocumentComesBackByteForByteButForTheDecidedWords) {
  write_file(dir.file("mine.dic"), "");
  push_key(h, 0x3920);            // Space: the CJK word is ignored
  push_pause(h, 1);
  push_key(h, key::ESC);          // naïve: typed "naïf", code page 437 letter and all
  for (int c : {int{'n'}, int{'a'}, 0x8B, int{'f'}}) push_key(h, static_cast<std::uint16_t>(c));
  push_key(h, 0x1300);            // Alt-R
  push_key(h, key::DOWN);         // not in the dictionary: "Ignore and Replace"
  push_key(h, key::DOWN);
  push_key(h, key::ENTER);
  push_key(h, 0x3200);            // Alt-M: Grüße
  push_key(h, 0x1E00);            // Alt-A on Œuvre is refused: no dictionary can hold it
  push_key(h, 0x3200);            // Alt-M then
  push_pause(h, 1);
  push_key(h, key::ESC);
  for (char c : std::string("wrong")) push_key(h, static_cast<std::uint16_t>(c));
  push_key(h, 0x1300);            // Alt-R: wrodng
  push_key(h, key::ENTER);        // "Exit"
  EXPECT_EQ(run(UTF8_DOC), 0);
  std::string want = UTF8_DOC;
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"na\xC3\xAFve", "na\xC3\xAF" "f"},
           {"Gr\xC3\xBC\xC3\x9F" "e", "Gr\xC3\xBC\xC3\x9F" "eQQ"},
           {"\xC5\x92uvre", "\xC5\x92uvreQQ"},
           {"wrodng", "wrong"}})
    want.replace(want.find(from), from.size(), to);
  EXPECT_EQ(escaped(read_file(dir.file("doc.txt"))), escaped(want));
  EXPECT_EQ(read_file(dir.file("mine.dic")), "");
  EXPECT_TRUE(h.input.empty());
}

// The text window shows the document's characters, one cell each, with the
// offered word marked on exactly its cells; letters the code page lacks show
// as the stand-in.
TEST_F(Session_, AUtf8DocumentIsShownAsItsCharacters) {
  write_file(dir.file("mine.dic"), "");
  EXPECT_EQ(run(UTF8_DOC), EXIT_SCRIPT_ENDED);  // the first word on offer: the CJK one
  std::string row;
  for (int c = 1; c <= 36; ++c) row.push_back(static_cast<char>(cell_char(h.shown, c, 6)));
  EXPECT_EQ(escaped(row), escaped("Schr\x94" "dinger's caf\x82 \xC4 isn't \x98\x98 na\x8Bve?"));
  EXPECT_TRUE(h.shown.foreign_letters);  // 0x98 shows as the stand-in square
  std::uint8_t mark = cell_attr(h.shown, 28, 6);
  EXPECT_NE(mark, cell_attr(h.shown, 27, 6));
  EXPECT_EQ(cell_attr(h.shown, 29, 6), mark);
  EXPECT_NE(cell_attr(h.shown, 30, 6), mark);
  std::string edit;
  for (int c = 1; c <= 3; ++c) edit.push_back(static_cast<char>(cell_char(h.shown, c, 13)));
  EXPECT_EQ(escaped(edit), escaped("\x98\x98 "));
}

// A candidate goes into a LaTeX file in the notation of the word it
// replaces; an added word counts in every notation.
TEST_F(Session_, LatexCandidatesAndAddsInTheWordsNotation) {
  write_file(dir.file("mine.dic"), "");
  push_pause(h, 1);
  push_key(h, key::typed('1'));  // the first candidate, Schrödinger
  push_key(h, key::alt('a'));    // W\"urz into the user dictionary; W{\"u}rz is known then
  push_key(h, key::ENTER);       // as W\x81rz, its capitalization box's first choice
  push_pause(h, 1);
  push_key(h, key::typed('1'));  // the same for the grouped form
  push_key(h, key::ENTER);       // Exit at the end
  EXPECT_EQ(run("Schr\\\"{o}dingr W\\\"urz\nSchr{\\\"o}dingr W{\\\"u}rz\n", {"-t"}), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "Schr\\\"{o}dinger W\\\"urz\nSchr{\\\"o}dinger W{\\\"u}rz\n");
  EXPECT_EQ(read_file(dir.file("mine.dic")), "W\x81rz\n");
  EXPECT_TRUE(h.input.empty());
}

TEST_F(Session_, UndoingALatexAddTakesOutItsLetters) {
  write_file(dir.file("mine.dic"), "");
  push_key(h, key::alt('a'));  // W\"urz into the user dictionary
  push_key(h, key::ENTER);     // as W\x81rz
  push_key(h, key::alt('u'));  // at qqzv: undo the add
  push_key(h, key::ENTER);
  push_key(h, key::SPACE);     // W\"urz is offered again: ignore it
  push_key(h, key::SPACE);     // qqzv
  push_key(h, key::SPACE);     // and W{\"u}rz is unknown again
  push_key(h, key::ENTER);     // Exit
  EXPECT_EQ(run("W\\\"urz qqzv W{\\\"u}rz\n", {"-t"}), 0);
  EXPECT_EQ(read_file(dir.file("mine.dic")), "");
  EXPECT_TRUE(h.input.empty());
}

}  // namespace

namespace {

// The candidates come best first, and a digit takes them by rank; -rank-
// gives the one-edit words in byte order. A digit typed while they are
// found is lost, so each waits (a pause) until they are shown.
TEST_F(Session_, DigitsTakeTheCandidatesByRank) {
  write_file(dir.file("mine.dic"), "");
  push_pause(h, 1);
  push_key(h, key::typed('1'));  // Teh
  push_pause(h, 1);
  push_key(h, key::typed('1'));  // recieved
  push_key(h, key::ENTER);       // "Exit"
  EXPECT_EQ(run("Teh cat recieved it\n"), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "The cat received it\n");

  write_file(dir.file("mine.dic"), "");
  push_pause(h, 1);
  push_key(h, key::typed('1'));
  push_key(h, key::ENTER);
  EXPECT_EQ(run("Teh cat\n", {"-rank-"}), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "Meh cat\n");  // the first of the list in byte order: M before T
}

// A damaged commonness file ends the run like a damaged dictionary, naming it.
TEST_F(Session_, ADamagedCommonnessFileIsFatal) {
  write_file(dir.file("mine.dic"), "");
  write_file(dir.file("english.cmn"), std::string("KAVCMN1\n\x02\0\0\0\x0a" "able\n", 18));
  push_key(h, key::ENTER);  // the error box
  EXPECT_EQ(run("Teh cat\n"), 1);
  bool said = false;
  for (int r = 0; r < 25; ++r) {
    std::string s;
    for (int c = 0; c < 80; ++c) s.push_back(static_cast<char>(cell_char(h.shown, c, r)));
    said |= s.find("\"english.cmn\" corrupt: 2 words counted, 1 held.") != std::string::npos;
  }
  EXPECT_TRUE(said);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "Teh cat\n");
  push_key(h, key::alt('x'));
  EXPECT_EQ(run("Teh cat\n", {"-rank-"}), 0);  // the byte-order list needs no commonness
}

}  // namespace

namespace {

// A user dictionary that cannot be written is said once at the start and
// ends nothing: Add then offers the file dictionary, and the user
// dictionary is left as it was.
TEST_F(Session_, AReadOnlyUserDictionaryIsAWarningNotAnEnd) {
  write_file(dir.file("mine.dic"), "own\n");
  write_file(dir.file("doc.txt"), "");
  ::chmod(dir.path.c_str(), 0777);
  ::chmod(dir.file("doc.txt").c_str(), 0666);
  ::chmod(dir.file("mine.dic").c_str(), 0444);
  push_key(h, key::ENTER);        // the warning at the start
  push_key(h, key::alt('a'));     // qzxv: Add to mine.dic ...
  push_key(h, key::ENTER);        // ... which can't be written: to doc.dic instead
  push_key(h, key::alt('a'));     // wrdz: the same, cancelled
  push_key(h, key::RIGHT);
  push_key(h, key::ENTER);
  push_key(h, key::alt('m'));     // wrdz marked instead
  push_key(h, key::ENTER);        // Exit at the end
  int status;
  {
    AsOrdinaryUser nobody;
    status = run("qzxv wrdz\n");
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file(dir.file("mine.dic")), "own\n");
  EXPECT_EQ(read_file(dir.file("doc.dic")), "qzxv\n");
  EXPECT_EQ(read_file(dir.file("doc.txt")), "qzxv wrdzQQ\n");
  EXPECT_TRUE(h.input.empty());
}

}  // namespace
