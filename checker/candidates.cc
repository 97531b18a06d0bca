#include "checker/candidates.h"

#include <algorithm>
#include <cstring>

#include "base/char_class.h"
#include "dict/case_lookup.h"
#include "dict/edit.h"
#include "word/legitimacy.h"

namespace {

// The state of one generation: the word, its case, and the text being built
// (a word of 40 bytes with one letter inserted, and its terminator).
struct Generation {
  DictTable& t;
  const char* w;
  int len;
  int pattern;
  bool two_capitals;  // THis: capitals at the first two bytes only
  CandidatePoll poll;
  ReplacementCandidates& r;
  char text[MAX_WORD_LEN + 2];
};

bool two_capitals(const char* w, int pattern) {
  const auto* b = reinterpret_cast<const unsigned char*>(w);
  if (pattern != CASE_MIXED || !is_ascii_upper(b[0]) || !is_ascii_upper(b[1])) return false;
  for (int i = 2; b[i]; ++i)
    if (is_ascii_upper(b[i])) return false;
  return true;
}

bool full(const Generation& g) { return g.r.words.size() >= MAX_REPLACEMENTS; }

// Tries the text as built; true when the list is full and everything stops.
bool try_text(Generation& g, int pattern) {
  try_candidate(g.t, g.text, pattern, g.r.words);
  return full(g);
}

// Between phases: true when the generation must end, because the list is
// full or the user has chosen an action already.
bool stop_here(Generation& g) {
  if (full(g)) return true;
  if (!g.poll.poll) return false;
  std::uint16_t event = 0;
  int action = -1;
  if (!g.poll.poll(g.poll.ctx, event, action)) return false;
  g.r.interrupted = true;
  g.r.event = event;
  g.r.action = action;
  return true;
}

char letter(char c, bool capital) { return capital ? static_cast<char>(c - 32) : c; }

// A capitalized word keeps its capital in front: its first letter is never
// deleted, nor has anything inserted before it.
int first_free(const Generation& g) { return g.pattern == CASE_CAPITALIZED ? 1 : 0; }

bool deletions(Generation& g) {
  if (g.len < 3) return false;
  for (int i = first_free(g); i < g.len; ++i) {
    std::memcpy(g.text, g.w, i);
    std::memcpy(g.text + i, g.w + i + 1, g.len - i);
    if (try_text(g, g.pattern)) return true;
  }
  return false;
}

bool transpositions(Generation& g) {
  auto* b = reinterpret_cast<unsigned char*>(g.text);
  for (int i = 0; i + 1 < g.len; ++i) {
    std::memcpy(g.text, g.w, g.len + 1);
    std::swap(b[i], b[i + 1]);
    if (i == 0 && g.pattern == CASE_CAPITALIZED) {  // Teh gives Eth
      b[0] = ascii_upper(b[0]);
      b[1] = ascii_lower(b[1]);
    }
    if (try_text(g, g.pattern)) return true;
  }
  return false;
}

bool substitutions(Generation& g) {
  std::memcpy(g.text, g.w, g.len + 1);
  for (int i = 0; i < g.len; ++i) {
    const bool capital = g.pattern == CASE_ALL_CAPS || (i == 0 && g.pattern == CASE_CAPITALIZED);
    const int pattern = g.two_capitals && i == 1 ? CASE_CAPITALIZED : g.pattern;
    for (char c = 'a'; c <= 'z'; ++c) {
      g.text[i] = letter(c, capital);
      if (try_text(g, pattern)) return true;
      if (i == 0 && g.pattern == CASE_LOWER) {  // a proper name typed in lower case
        g.text[0] = letter(c, true);
        if (try_text(g, CASE_LOWER)) return true;
      }
    }
    g.text[i] = g.w[i];
    if (stop_here(g)) return true;
  }
  return false;
}

bool insertions(Generation& g) {
  const bool capital = g.pattern == CASE_ALL_CAPS;
  for (int k = first_free(g); k <= g.len; ++k) {
    std::memcpy(g.text, g.w, k);
    std::memcpy(g.text + k + 1, g.w + k, g.len - k + 1);
    for (char c = 'a'; c <= 'z'; ++c) {
      g.text[k] = letter(c, capital);
      if (try_text(g, g.pattern)) return true;
    }
    if (stop_here(g)) return true;
  }
  return false;
}

// An acronym typed in lower or mixed case.
void all_capitals(Generation& g) {
  if (g.pattern == CASE_ALL_CAPS) return;
  for (int i = 0; i <= g.len; ++i) g.text[i] = static_cast<char>(ascii_upper(static_cast<unsigned char>(g.w[i])));
  try_text(g, CASE_LOWER);
}

// std::string compares bytes as unsigned, so this is ascending byte order.
void sort_distinct(std::vector<std::string>& words) {
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
}

// One wide column when few candidates hold a long one.
int column_width(const std::vector<std::string>& words) {
  if (words.size() > 8) return NARROW_COLUMN;
  for (const auto& w : words)
    if (w.size() > 17) return WIDE_COLUMN;
  return NARROW_COLUMN;
}

}  // namespace

bool try_candidate(DictTable& t, char* text, int pattern, std::vector<std::string>& out) {
  const bool any_case = pattern == CASE_CAPITALIZED || pattern == CASE_ALL_CAPS;
  const bool found = any_case ? lookup_any_case(t, text, pattern) : lookup_word(t, text);
  if (found) out.emplace_back(text);
  return found;
}

ReplacementCandidates generate_candidates(DictTable& t, const char* word, CandidatePoll poll) {
  ReplacementCandidates r;
  const int len = static_cast<int>(std::strlen(word));
  if (len > MAX_WORD_LEN) return r;  // no word; the text buffer holds one insertion more
  const int pattern = case_pattern(word, len);
  Generation g{t, word, len, pattern, two_capitals(word, pattern), poll, r, {}};
  r.words.reserve(MAX_REPLACEMENTS);
  const bool stopped = deletions(g) || stop_here(g) || transpositions(g) || stop_here(g) || substitutions(g) ||
                       insertions(g);
  if (!stopped) all_capitals(g);
  if (r.interrupted) return r;
  sort_distinct(r.words);
  r.column_width = column_width(r.words);
  return r;
}
