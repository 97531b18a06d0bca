#include "suggest/one_edit.h"

#include <algorithm>
#include <cstring>

#include "base/char_class.h"
#include "dict/knows.h"
#include "dict/stem_filter.h"
#include "word/case.h"
#include "word/legitimacy.h"

namespace {

// The state of one generation: the word, its case, and the text being built
// (a word of 40 bytes with one byte inserted, and its terminator).
struct Generation {
  DictTable& t;
  const char* w;
  int len;
  CasePattern pattern;
  bool two_capitals;  // THis: capitals at the first two bytes only
  std::size_t limit;
  SuggestPoll poll;
  std::vector<std::string>& out;
  bool interrupted = false;
  char text[MAX_WORD_LEN + 2] = {};
};

bool full(const Generation& g) { return g.limit && g.out.size() >= g.limit; }

// Tries the text as built; true when the list is full and everything stops.
bool try_text(Generation& g, CasePattern pattern) {
  try_candidate(g.t, g.text, pattern, g.out);
  return full(g);
}

// Between steps: true when the generation must end, because the list is
// full or the user has chosen an action already.
bool stop_here(Generation& g) {
  if (full(g)) return true;
  if (!g.poll.says_stop()) return false;
  g.interrupted = true;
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
    const CasePattern pattern = g.two_capitals && i == 1 ? CASE_CAPITALIZED : g.pattern;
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

// An apostrophe goes only where it makes a contraction the word model
// accepts (didn't, you're, we've, they'll); others are never words.
bool contraction_at(const char* text) {
  char reason[96];
  return legitimacy_problem(text, 2, reason) == nullptr;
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
    g.text[k] = '\'';
    if (k > 0 && contraction_at(g.text) && try_text(g, g.pattern)) return true;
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

}  // namespace

bool two_capitals(const char* w, CasePattern pattern) {
  const auto* b = reinterpret_cast<const unsigned char*>(w);
  if (pattern != CASE_MIXED || !is_ascii_upper(b[0]) || !is_ascii_upper(b[1])) return false;
  for (int i = 2; b[i]; ++i)
    if (is_ascii_upper(b[i])) return false;
  return true;
}

bool try_candidate(DictTable& t, char* text, CasePattern pattern, std::vector<std::string>& out) {
  const bool any_case = pattern == CASE_CAPITALIZED || pattern == CASE_ALL_CAPS;
  const bool found = any_case ? knows_any_case(t, text, pattern) : knows(t, text);
  if (found && std::find(out.begin(), out.end(), text) == out.end()) out.emplace_back(text);
  return found;
}

bool one_edit_words(DictTable& t, const char* word, std::size_t limit, SuggestPoll poll,
                    std::vector<std::string>& out) {
  const int len = static_cast<int>(std::strlen(word));
  if (len > MAX_WORD_LEN) return true;  // no word; the text buffer holds one insertion more
  want_stem_filter(t);  // nearly every string tried is no word: the filter answers for most
  const CasePattern pattern = case_pattern(word, len);
  Generation g{t, word, len, pattern, two_capitals(word, pattern), limit, poll, out};
  const bool stopped = deletions(g) || stop_here(g) || transpositions(g) || stop_here(g) || substitutions(g) ||
                       insertions(g);
  if (!stopped) all_capitals(g);
  return !g.interrupted;
}
