#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "checker/driver.h"
#include "checker/resume_journal.h"
#include "platform/background_sync.h"

// A kavlin run that writes every answer to its resume journal, and that
// first replays the answers of a journal an interrupted run left: the
// driver asks as it always does, and until the journal's answers are used
// up they come from there, each checked against the word it was given at.
struct JournaledRun {
  std::string path;  // the journal beside the document
  int fd = -1;       // -1: no journal is written (it could not be)
  BackgroundSync sync;
  std::string failed;  // why writing stopped, once said
  std::vector<JournalRecord> replay;
  std::vector<std::uint64_t> replay_ends;  // where each replayed record ends in the file
  std::uint64_t header_end = 0;
  std::size_t next = 0;       // the next record to replay
  std::size_t replayed = 0;   // decisions replayed, for the message at the end of the replay
  DecisionHook inner;         // the user's, for every answer after the replay
  CheckRun* run = nullptr;
};

// Creates a new journal at `path` with its header. False, with why, when
// it cannot be: the run then goes on without one.
bool start_journal(JournaledRun& j, const std::string& path, const JournalHeader& header, std::string& why);

// Goes on with the journal read as `contents` at `path`: its answers are
// replayed, and new ones written after them (a record a kill cut short is
// cut off first). False, with why, when it cannot be opened for writing:
// the answers are replayed all the same.
bool continue_journal(JournaledRun& j, const std::string& path, const JournalContents& contents, std::string& why);

// Puts the journal's hook in the place of the run's, which it hands on to.
void use_journal(JournaledRun& j, CheckRun& run);

// Whether answers are still replayed.
bool replaying(const JournaledRun& j);

// The run has ended as its user chose (or has left no answer to resume):
// the journal goes.
void end_journal(JournaledRun& j);
