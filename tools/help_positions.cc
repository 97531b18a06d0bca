/*
 * Finds seek positions by trial: a candidate is put into the HelpSeek being built, and the written
 * file is read back with the profile of the program concerned. Entries are settled one after
 * another, each written through a reference into the shared SeekSearch, so the next lookup sees it
 * at once. The help file must already be on disk at path.
 */
#include "tools/help_positions.h"

#include <climits>

#include "base/profile.h"

namespace {

struct SeekSearch {
  const std::string& path;
  const std::vector<HelpText>& topics;
  const CompiledHelp& compiled;
  HelpSeek seek;
};

bool found(const std::string& path, const Profile& p, const HelpText& t, const HelpSeek& seek) {
  HelpTopic got;
  // The lines must match as well, so a topic that is found but decoded differently does not pass.
  return read_help_topic(p, path, t.number, seek, got) == HelpStatus::found && got.lines == t.lines;
}

// The topics an entry serves, or the one it aims at when it serves none.
std::vector<std::size_t> aims(const std::vector<HelpText>& topics, int lo, int hi) {
  std::vector<std::size_t> which;
  for (std::size_t k = 0; k < topics.size(); ++k)
    if (topics[k].number >= lo && topics[k].number < hi) which.push_back(k);
  for (std::size_t k = 0; k < topics.size() && which.empty(); ++k)  // topics are sorted
    if (topics[k].number >= lo) which.push_back(k);
  return which;
}

// start = slot + adjust is where the program decodes from.
void place(SeekSearch& s, const Profile& p, int lo, int hi, long& slot, long adjust) {
  std::vector<std::size_t> which = aims(s.topics, lo, hi);
  long first = s.compiled.data_start;
  // Rounds down to the byte that holds the bit: header bit 83 lies in byte 10 of the stream.
  long start = which.empty() ? first : first + s.compiled.header_bit[which[0]] / 8;
  for (;; --start) {
    slot = start - adjust;
    bool all = true;
    for (std::size_t k : which) all = all && found(s.path, p, s.topics[k], s.seek);
    // The search stops at the start of the stream even when a topic is still not found;
    // check_help_seek() reports that case.
    if (all || start <= first) return;
  }
}

}  // namespace

HelpSeek find_help_seek(const std::string& path, const std::vector<HelpText>& topics, const CompiledHelp& compiled) {
  SeekSearch s{path, topics, compiled, {}};
  const auto& T = HELP_SEEK_TOPICS;
  place(s, vocabox_profile, INT_MIN, T[0], s.seek.vocabox_low_start, 0);
  for (std::size_t i = 0; i < T.size(); ++i) {
    // An entry serves the numbers from its own up to, but not including, the next entry's.
    int hi = i + 1 < T.size() ? T[i + 1] : INT_MAX;
    place(s, vocabox_profile, T[i], hi, s.seek.vocabox[i], VOCABOX_SEEK_ADJUST);
    place(s, kavlin_profile, T[i], hi, s.seek.kavlin[i], KAVLIN_SEEK_ADJUST);
  }
  return s.seek;
}

std::string check_help_seek(const std::string& path, const std::vector<HelpText>& topics, const HelpSeek& seek) {
  for (const HelpText& t : topics)
    for (const Profile* p : {&vocabox_profile, &kavlin_profile})
      if (!found(path, *p, t, seek)) {
        std::string what = p->name;
        what += " does not find topic ";
        what += std::to_string(t.number);
        return what;
      }
  return "";
}
