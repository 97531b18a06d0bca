#include "checker_screen/resume_offer.h"

#include <cstdio>
#include <unistd.h>

#include "base/path_helpers.h"
#include "base/version.h"
#include "screen/dialogs.h"
#include "screen/print.h"

namespace {

// What decides which words a run asks about, besides the file and the
// dictionaries: a journal of other settings would not fit.
std::string settings_of(const Session& s) {
  const ScanSettings& sc = s.cfg.scan;
  char text[120];
  std::snprintf(text, sizeof text, "mode=%s enc=%s len=%d math=%d percent=%d", format_name(s.format),
                encoding_name(s.input->encoding), sc.min_len, sc.math_ignore, sc.percent_ignore);
  return text;
}

std::string shown(const std::string& path) { return tail(base_name(path), 28); }

// Moves the journal out of the way of the run's own, where the user finds
// it; says where, with why it is not applied.
void keep_aside(Video& v, const Session& s, const std::string& path, const std::string& why) {
  std::string aside = journal_aside_name_for(s.out.real_path);
  std::string text;
  if (::rename(path.c_str(), aside.c_str()) == 0)
    text = "Journal not applied (" + why + "); kept as \"" + shown(aside) + "\"";
  else
    text = "Journal \"" + shown(path) + "\" not applied (" + why + ")";
  zquery(v, text.c_str(), QUERY_OK);
}

bool offer(Video& v, const JournalContents& c) {
  std::size_t decisions = 0;
  for (const JournalRecord& r : c.records) decisions += r.kind == RecordKind::decided;
  char title[100];
  std::snprintf(title, sizeof title, "kavlin was stopped on this file after %zu decision%s. Resume?", decisions,
                decisions == 1 ? "" : "s");
  return zchoice(v, title, {"Resume", "Start again"}, CHOICES_IN_A_ROW, 0) == 0;
}

void start_new(Video& v, JournaledRun& j, const std::string& path, const JournalHeader& now) {
  std::string why;
  if (start_journal(j, path, now, why)) return;
  std::string text = "No journal (" + why + "): a kill now loses the decisions";
  zquery(v, text.c_str(), QUERY_OK);
}

}  // namespace

void prepare_journal(Video& v, Session& s, JournaledRun& j) {
  JournalHeader now{PROGRAM_VERSION, 0, 0, settings_of(s)};
  if (!document_fingerprint(s.input->fd, now.size, now.hash)) return;  // its reading will say why
  const std::string path = journal_name_for(s.out.real_path);
  JournalContents c = read_journal(path);
  using Status = JournalContents::Status;
  if (c.status == Status::refused) {
    keep_aside(v, s, path, c.why);
  } else if (c.status == Status::usable && !journal_mismatch(c.header, now).empty()) {
    keep_aside(v, s, path, journal_mismatch(c.header, now));
  } else if (c.status == Status::usable && !c.records.empty()) {
    if (offer(v, c)) {
      // The interrupted run's output is what the journal makes again.
      if (!s.out.leftover.kept.empty()) ::unlink(s.out.leftover.kept.c_str());
      s.out.leftover = Leftover{};
      std::string why;
      if (!continue_journal(j, path, c, why))
        zquery(v, ("The journal cannot be written on (" + why + "): a kill loses new decisions").c_str(), QUERY_OK);
      return;
    }
    keep_aside(v, s, path, "you chose to start again");
  } else if (c.status != Status::absent) {
    ::unlink(path.c_str());  // begun, but no answer in it: nothing to resume
  }
  start_new(v, j, path, now);
}
