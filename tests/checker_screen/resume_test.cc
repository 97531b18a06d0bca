// A session cut off after any answer resumes where it stopped: its
// journal is replayed, and the session ends as an unbroken one would.
#include <filesystem>

#include "checker/resume_journal.h"
#include "platform/file_steps.h"
#include "screen/input.h"
#include "session_fixture.h"

namespace {

const char* const TEXT =
    "This is a tset of teh undo.\nAnother line wiht words.\nqzxv and qzxv again, blorp end.\nLast wrdz.\n";

// The answers of a session, each the keys that give it; a digit waits for
// the candidates.
using Answer = std::vector<key::Key>;
const std::vector<Answer> ANSWERS = {
    {key::typed('1')},                 // tset: test
    {key::alt('m')},                   // teh marked
    {key::alt('u')},                   // at wiht: undo
    {key::ENTER},                      //   the mark on teh undone
    {key::alt('g')},                   // teh ignored everywhere
    {key::alt('a')},                   // wiht to the user dictionary
    {key::SPACE},                      // qzxv ignored here
    {key::alt('k')},                   // the next one marked, and all after it
    {key::alt('p')},                   // blorp replaced everywhere by itself: ignored everywhere
    {key::SPACE},                      // wrdz
    {key::RIGHT, key::ENTER},          // Cancel at the end: undo
    {key::ENTER},                      //   wrdz again
    {key::alt('m')},                   // wrdz marked
};

struct Resume : Session_ {
  void TearDown() override {
    set_file_step_hook(nullptr);
    Session_::TearDown();
  }
  std::string journal() const { return dir.file(".doc.txt.kavlin-journal"); }
  void push(const Answer& a) {
    for (key::Key k : a) {
      if (k == key::typed('1')) push_pause(h, 1);
      push_key(h, k);
    }
  }
  // The session from answer `from` on, with Exit at the end.
  int session(std::size_t from, std::size_t to, bool exit, const std::string& text = TEXT) {
    for (std::size_t i = from; i < to; ++i) push(ANSWERS[i]);
    if (exit) push_key(h, key::ENTER);
    return run(text);
  }
};

TEST_F(Resume, ASessionCutAfterAnyAnswerEndsAsAnUnbrokenOne) {
  write_file(dir.file("mine.dic"), "");
  ASSERT_EQ(session(0, ANSWERS.size(), true), 0);
  const std::string expected = read_file(dir.file("doc.txt")), words = read_file(dir.file("mine.dic"));
  EXPECT_EQ(expected, "This is a test of teh undo.\nAnother line wiht words.\nqzxv and qzxvQQ again, blorp end.\n"
                      "Last wrdzQQ.\n");
  EXPECT_EQ(words, "wiht\n");
  EXPECT_FALSE(std::filesystem::exists(journal()));

  for (std::size_t cut = 1; cut < ANSWERS.size(); ++cut) {
    write_file(dir.file("mine.dic"), "");
    std::filesystem::remove(dir.file("doc.txt.bak"));
    EXPECT_EQ(session(0, cut, false), EXIT_SCRIPT_ENDED) << cut;  // killed while the next word waits
    EXPECT_EQ(read_file(dir.file("doc.txt")), TEXT) << cut;      // the file is as it was
    ASSERT_TRUE(std::filesystem::exists(journal())) << cut;
    push_key(h, key::ENTER);  // "Resume"
    EXPECT_EQ(session(cut, ANSWERS.size(), true), 0) << cut;
    EXPECT_EQ(read_file(dir.file("doc.txt")), expected) << cut;
    EXPECT_EQ(read_file(dir.file("mine.dic")), words) << cut;
    EXPECT_FALSE(std::filesystem::exists(journal())) << cut;
    EXPECT_FALSE(std::filesystem::exists(dir.file("doc.txt.interrupted"))) << cut;
    EXPECT_TRUE(h.input.empty()) << cut;
  }
}

// Resumed decisions are undone as if they had been taken in this run.
TEST_F(Resume, ResumedDecisionsCanBeUndone) {
  write_file(dir.file("mine.dic"), "");
  EXPECT_EQ(session(0, 2, false), EXIT_SCRIPT_ENDED);
  push_key(h, key::ENTER);     // "Resume": at wiht
  push_key(h, key::alt('u'));  // undo the mark on teh ...
  push_key(h, key::ENTER);
  push_key(h, key::alt('u'));  // ... and at teh, the replacement of tset
  push_key(h, key::ENTER);
  push_key(h, key::alt('x'));  // at tset again: leave
  push_key(h, key::ENTER);     // "Yes", save: the text is as it was
  EXPECT_EQ(run(TEXT), 0);
  EXPECT_EQ(read_file(dir.file("doc.txt")), TEXT);
  EXPECT_FALSE(std::filesystem::exists(journal()));
}

// A journal that does not fit the file is kept aside and never applied: the
// file changed, the journal is damaged, or the user starts again.
TEST_F(Resume, AJournalThatDoesNotFitIsKeptAside) {
  const std::string changed = std::string(TEXT) + "One more line.\n";
  struct Case {
    const char* name;
    std::string text;        // of the second run
    bool damage;             // a byte of the journal changed
    std::vector<key::Key> keys;  // the second run's answers to what it says of the journal
  };
  const Case cases[] = {
      {"changed", changed, false, {key::ENTER}},
      {"damaged", TEXT, true, {key::ENTER}},
      {"declined", TEXT, false, {key::RIGHT, key::ENTER, key::ENTER}},  // "Start again"
  };
  for (const Case& c : cases) {
    write_file(dir.file("mine.dic"), "");
    std::filesystem::remove(dir.file("doc.txt.kavlin-journal"));
    EXPECT_EQ(session(0, 2, false), EXIT_SCRIPT_ENDED) << c.name;
    std::string kept = read_file(journal());
    if (c.damage) {
      kept[kept.size() - 5] ^= 1;  // in the last record's CRC
      write_file(journal(), kept);
    }
    for (key::Key k : c.keys) push_key(h, k);
    push_key(h, key::alt('x'));  // at the first word: nothing was applied
    EXPECT_EQ(run(c.text), 0) << c.name;
    EXPECT_EQ(read_file(dir.file("doc.txt")), c.text) << c.name;
    EXPECT_EQ(read_file(dir.file("doc.txt.kavlin-journal")), kept) << c.name;  // whole, where the user sees it
    EXPECT_FALSE(std::filesystem::exists(journal())) << c.name;
    EXPECT_TRUE(h.input.empty()) << c.name;
  }
}

// Where no journal can be written the run goes on as before, after saying
// so; one that fails on the way stops there, and says so too.
TEST_F(Resume, AJournalThatCannotBeWrittenIsSaidAndTheRunGoesOn) {
  static int creates, writes;
  write_file(dir.file("mine.dic"), "");
  creates = 0;
  // The temporary file is made first, then the journal.
  set_file_step_hook([](FileStep step) { return step == FileStep::create && creates++ == 1 ? ENOSPC : 0; });
  push_key(h, key::ENTER);  // the warning
  push(ANSWERS[0]);
  push_key(h, key::alt('x'));
  push_key(h, key::ENTER);  // save
  EXPECT_EQ(run(TEXT), 0);
  EXPECT_TRUE(read_file(dir.file("doc.txt")).starts_with("This is a test of teh")) << "the warning took no key";
  EXPECT_FALSE(std::filesystem::exists(journal()));

  writes = 0;
  set_file_step_hook([](FileStep step) { return step == FileStep::write && ++writes == 3 ? ENOSPC : 0; });
  push(ANSWERS[0]);             // header, then this answer: written
  push(ANSWERS[1]);             // this one fails, and a box says so
  push_key(h, key::ENTER);
  push_key(h, key::alt('x'));
  push_key(h, key::ENTER);
  EXPECT_EQ(run(TEXT), 0);
  set_file_step_hook(nullptr);
  EXPECT_EQ(read_file(dir.file("doc.txt")), "This is a test of tehQQ undo.\nAnother line wiht words.\n"
                                             "qzxv and qzxv again, blorp end.\nLast wrdz.\n");
}

}  // namespace
