#pragma once

// A checking run on a file written by the test, with decisions scripted by word.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "checker/driver.h"
#include "dict/edit.h"
#include "test_support.h"

inline Decision decided(DecisionCode code, const std::string& first = "") {
  return Decision{Answer::decided, code, first, ""};
}

// An answer that is no decision: undo, or leaving.
inline Decision answered(Answer a) { return Decision{a, DEC_IGNORE, "", ""}; }

// Decisions by word (as the scanner sees it, or as the document has it);
// every other word is ignored once. `asked` holds the words as the
// document has them.
struct Script {
  std::vector<std::pair<std::string, Decision>> rules;
  std::vector<std::string> asked, messages;
  void (*on_ask)(Script& s, const std::string& word) = nullptr;
  DictTable* dict = nullptr;
  std::string input;
};

inline Decision scripted(void* context, const JournalEntry& e, const char* line, int position) {
  auto& s = *static_cast<Script*>(context);
  EXPECT_EQ(std::string(line).compare(position, e.spot.word.size(), e.spot.word), 0);
  s.asked.push_back(e.spot.raw);
  if (s.on_ask) s.on_ask(s, e.spot.word);
  for (auto& [word, d] : s.rules)
    if (word == e.spot.word || word == e.spot.raw) return d;
  return decided(DEC_IGNORE);
}

inline void note(void* context, const char* text) { static_cast<Script*>(context)->messages.push_back(text); }

struct CheckFixture : testing::Test {
  ThrowingExit exit_throws;
  TempDir dir;
  std::unique_ptr<DictTable> dict = std::make_unique<DictTable>(kavlin_profile);
  std::unique_ptr<CheckRun> run = std::make_unique<CheckRun>();
  Script script;
  std::string message;
  std::string input = dir.file("in.txt");

  CheckFixture() {
    for (const char* w : {"the", "cat", "sat", "on", "mat", "ab"}) add_entry(*dict, w, EntryKind::base);
    script.dict = dict.get();
    script.input = input;
  }
  RunEnd check(const std::string& text, std::int64_t budget = 1 << 20, bool backup = false) {
    write_file(input, text);
    return check_again(budget, backup);
  }
  RunEnd check_again(std::int64_t budget = 1 << 20, bool backup = false) {
    init_line_ring(run->ring, budget, 1000);
    run->doc.sc.dict = dict.get();
    run->hook = DecisionHook{scripted, note, nullptr, nullptr, nullptr, &script};
    return check_file(*run, input, backup, message);
  }
  bool exists(const std::string& name) { return ::access(dir.file(name).c_str(), F_OK) == 0; }
};
