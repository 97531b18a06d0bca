#include "checker/candidates.h"

namespace {

// The checker's poll keeps the event that stopped the generation.
struct Stopper {
  CandidatePoll poll;
  ReplacementCandidates& r;
};

bool stop_for_action(void* ctx) {
  auto& s = *static_cast<Stopper*>(ctx);
  std::uint16_t event = 0;
  int action = -1;
  if (!s.poll.poll(s.poll.ctx, event, action)) return false;
  s.r.event = event;
  s.r.action = action;
  return true;
}

// One wide column when few candidates hold a long one.
int column_width(const std::vector<std::string>& words) {
  if (words.size() > 8) return NARROW_COLUMN;
  for (const auto& w : words)
    if (w.size() > 17) return WIDE_COLUMN;
  return NARROW_COLUMN;
}

}  // namespace

ReplacementCandidates generate_candidates(Suggester& s, const char* word, SuggestOrder order, CandidatePoll poll) {
  ReplacementCandidates r;
  Stopper stopper{poll, r};
  Suggestions found = suggest(s, word, order, poll.poll ? SuggestPoll{stop_for_action, &stopper} : SuggestPoll{});
  r.interrupted = found.interrupted;
  r.words = std::move(found.words);
  r.column_width = column_width(r.words);
  return r;
}
