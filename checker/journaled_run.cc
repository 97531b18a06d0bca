#include "checker/journaled_run.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "dict/edit.h"
#include "platform/file_steps.h"

namespace {

JournaledRun& self(void* context) { return *static_cast<JournaledRun*>(context); }

// On the message line, and kept there for the next word shown.
void say(JournaledRun& j, const std::string& text) {
  if (j.inner.message) j.inner.message(j.inner.context, text.c_str());
  if (j.run) j.run->notice = text;
}

// Each answer goes to the file at once: a kill loses none. The thread makes
// it durable a moment later, against a power cut.
void append(JournaledRun& j, const JournalRecord& r) {
  if (j.fd < 0) return;
  std::string line = format_record(r);
  if (write_all(j.fd, line.data(), line.size())) {
    request_sync(j.sync);
    return;
  }
  j.failed = std::strerror(errno);
  stop_sync(j.sync);
  ::close(j.fd);
  j.fd = -1;
  say(j, "The journal cannot be written (" + j.failed + "): a kill now loses the decisions taken.");
}

bool at_spot(const JournalRecord& r, RecordKind kind, const Spot& s) {
  return r.kind == kind && r.words_at == s.words_at && r.word == s.word;
}

// The next record does not fit where the run is: the replay stops there,
// and what came after it in the file goes, so that new answers follow the
// ones that were applied.
void stop_replay(JournaledRun& j) {
  std::size_t left = j.replay.size() - j.next;
  if (j.fd >= 0 && ::ftruncate(j.fd, static_cast<off_t>(j.next == 0 ? j.header_end : j.replay_ends[j.next - 1])) != 0) {
    stop_sync(j.sync);
    ::close(j.fd);
    j.fd = -1;
  }
  j.replay.resize(j.next);
  say(j, std::to_string(j.replayed) + " decisions resumed; " + std::to_string(left) +
             " more no longer fit the file's words, and checking goes on here.");
}

// A replayed decision adds what the user's choice added: the word or form
// chosen, to the user or file dictionary.
void add_as_chosen(JournaledRun& j, const JournalRecord& r) {
  const DecisionRule& rule = decision_rule(r.decision());
  if (rule.dictionary != EntryKind::user && rule.dictionary != EntryKind::file) return;
  const std::string added = added_text(r.decision(), r.word, r.first, r.second);
  if (added.empty() || foreign_word(*j.run, added)) return;
  add_entry(*j.run->doc.sc.dict, added.c_str(), rule.dictionary);
  note_added_word(j.run->suggester, added.c_str());
}

void replayed_one(JournaledRun& j, const JournalRecord& r) {
  ++j.next;
  if (r.kind == RecordKind::decided) ++j.replayed;
  if (!replaying(j)) say(j, std::to_string(j.replayed) + " decisions resumed; checking goes on where it stopped.");
}

Decision decide(void* context, const JournalEntry& e, const char* line, int position) {
  JournaledRun& j = self(context);
  if (replaying(j)) {
    const JournalRecord r = j.replay[j.next];
    if (at_spot(r, RecordKind::decided, e.spot) && decision_rule(r.decision()).used && !decision_rule(r.decision()).automatic) {
      replayed_one(j, r);
      add_as_chosen(j, r);
      return Decision{Answer::decided, r.decision(), r.first, r.second};
    }
    if (at_spot(r, RecordKind::undo_asked, e.spot)) {
      replayed_one(j, r);
      return Decision{Answer::undo, DEC_IGNORE, "", ""};
    }
    stop_replay(j);
  }
  Decision d = j.inner.decide ? j.inner.decide(j.inner.context, e, line, position) : Decision{};
  if (d.answer == Answer::decided)
    append(j, {RecordKind::decided, e.spot.words_at, e.spot.word, d.code, d.first, d.second});
  else if (d.answer == Answer::undo)
    append(j, {RecordKind::undo_asked, e.spot.words_at, e.spot.word, 0, "", ""});
  return d;
}

int undo_choice(void* context, const CheckRun& run, const JournalEntry& target) {
  JournaledRun& j = self(context);
  if (replaying(j)) {
    const JournalRecord r = j.replay[j.next];
    if (at_spot(r, RecordKind::undo_choice, target.spot)) {
      replayed_one(j, r);
      return r.code;
    }
    stop_replay(j);
  }
  int choice = j.inner.undo_choice ? j.inner.undo_choice(j.inner.context, run, target) : 1;
  append(j, {RecordKind::undo_choice, target.spot.words_at, target.spot.word, choice, "", ""});
  return choice;
}

// "Cancel" at the end goes back to undo; leaving ends the run and its journal.
bool at_end(void* context, const CheckRun& run) {
  JournaledRun& j = self(context);
  const std::uint32_t words = run.doc.sc.words_checked;
  if (replaying(j)) {
    const JournalRecord& r = j.replay[j.next];
    if (r.kind == RecordKind::back_from_end && r.words_at == words) {
      replayed_one(j, r);
      return false;
    }
    stop_replay(j);
  }
  bool leave = j.inner.at_end ? j.inner.at_end(j.inner.context, run) : true;
  if (!leave) append(j, {RecordKind::back_from_end, words, "", 0, "", ""});
  return leave;
}

void nothing_to_undo(void* context) {
  JournaledRun& j = self(context);
  if (!replaying(j) && j.inner.nothing_to_undo) j.inner.nothing_to_undo(j.inner.context);
}

void message(void* context, const char* text) {
  JournaledRun& j = self(context);
  if (j.inner.message) j.inner.message(j.inner.context, text);
}

void before_write(void* context) {
  JournaledRun& j = self(context);
  if (j.inner.before_write) j.inner.before_write(j.inner.context);
}

int open_for_journal(const std::string& path, int flags) {
  flags |= O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC;
  return flags & O_CREAT ? step_open(path.c_str(), flags, 0600) : ::open(path.c_str(), flags);
}

}  // namespace

bool start_journal(JournaledRun& j, const std::string& path, const JournalHeader& header, std::string& why) {
  j.fd = open_for_journal(path, O_CREAT | O_EXCL);
  std::string h = format_header(header);
  if (j.fd < 0 || !write_all(j.fd, h.data(), h.size())) {
    why = std::strerror(errno);
    if (j.fd >= 0) ::close(j.fd), ::unlink(path.c_str());
    j.fd = -1;
    return false;
  }
  j.path = path;
  j.header_end = h.size();
  sync_directory_of(path.c_str());  // the name lasts through a power cut too
  start_sync(j.sync, j.fd);
  request_sync(j.sync);
  return true;
}

bool continue_journal(JournaledRun& j, const std::string& path, const JournalContents& contents, std::string& why) {
  j.path = path;
  j.replay = contents.records;
  j.replay_ends = contents.ends;
  j.header_end = contents.header_end;
  j.next = j.replayed = 0;
  j.fd = open_for_journal(path, 0);
  if (j.fd < 0 || ::ftruncate(j.fd, static_cast<off_t>(contents.whole_length)) != 0) {
    why = std::strerror(errno);
    if (j.fd >= 0) ::close(j.fd);
    j.fd = -1;
    return false;
  }
  start_sync(j.sync, j.fd);
  request_sync(j.sync);
  return true;
}

void use_journal(JournaledRun& j, CheckRun& run) {
  j.run = &run;
  j.inner = run.hook;
  run.hook = DecisionHook{decide, message, at_end, undo_choice, nothing_to_undo, &j, before_write};
}

bool replaying(const JournaledRun& j) { return j.next < j.replay.size(); }

void end_journal(JournaledRun& j) {
  stop_sync(j.sync);
  if (j.fd >= 0) ::close(j.fd);
  j.fd = -1;
  if (!j.path.empty()) ::unlink(j.path.c_str());
}
