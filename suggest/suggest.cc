#include "suggest/suggest.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/char_class.h"
#include "dict/case_lookup.h"
#include "suggest/sound_key.h"
#include "word/case.h"
#include "word/legitimacy.h"

namespace {

constexpr int MAX_EDITS = 2;
constexpr int FAR = MAX_EDITS + 1;  // beyond the search: found by sound
constexpr int POLL_EVERY = 4096;    // trie nodes between two polls
constexpr std::size_t SOUND_LENGTH_SLACK = 3;
constexpr int MAX_DEPTH = MAX_WORD_LEN + MAX_EDITS + 1;

// A form within two edits of the word.
struct Found {
  std::uint32_t form;
  std::uint8_t edits;
};

// Bounded search for forms within MAX_EDITS unit edits (insert, delete,
// substitute, swap neighbours) of the folded word, walking the trie with one
// row of the edit table per level.
struct TrieSearch {
  const WordIndex* x = nullptr;
  const unsigned char* q = nullptr;
  int n = 0;
  int max = 0;
  SuggestPoll poll;
  std::vector<Found>* out = nullptr;
  int visits = 0;
  bool stopped = false;
  std::uint8_t rows[MAX_DEPTH + 1][MAX_WORD_LEN + 2];
  unsigned char path[MAX_DEPTH + 1];
};

// The row for depth d + 1 (letter c) from the rows above; its minimum.
// Only the band of columns within `max` of the diagonal can stay within
// `max`; the cells just outside it are kept at max + 1 for the next row.
// Everything is read into locals first: the rows are bytes, which the
// compiler must assume alias the search's fields.
int next_row(TrieSearch& s, int d, unsigned char c) {
  const std::uint8_t* up = s.rows[d];
  const std::uint8_t* older = d > 0 ? s.rows[d - 1] : nullptr;
  std::uint8_t* row = s.rows[d + 1];
  const unsigned char* q = s.q;
  const int n = s.n, max = s.max, big = max + 1;
  const unsigned char before = d > 0 ? s.path[d - 1] : 0;
  row[0] = static_cast<std::uint8_t>(std::min(d + 1, big));
  int best = row[0];
  const int lo = std::max(1, d + 1 - max), hi = std::min(n, d + 1 + max);
  if (lo > 1) row[lo - 1] = static_cast<std::uint8_t>(big);
  if (hi < n) row[hi + 1] = static_cast<std::uint8_t>(big);
  for (int j = lo; j <= hi; ++j) {
    int v = std::min(up[j] + 1, row[j - 1] + 1);
    v = std::min(v, up[j - 1] + (q[j - 1] != c));
    if (older && j > 1 && q[j - 1] == before && q[j - 2] == c && c != before) v = std::min(v, older[j - 2] + 1);
    v = std::min(v, big);
    row[j] = static_cast<std::uint8_t>(v);
    best = std::min(best, v);
  }
  return best;
}

// The least edit distance a form under node `t` at depth d + 1 can have,
// from row d + 1: a form that leaves the row at column j still has its
// remaining letters to match against the word's n - j, at one edit for each
// letter of difference. The cells outside the band exceed the search anyway.
int least_to_forms_under(const TrieSearch& s, int d, const TrieNode& t) {
  const std::uint8_t* row = s.rows[d + 1];
  const int n = s.n, max = s.max;
  const int lo = std::max(1, d + 1 - max), hi = std::min(n, d + 1 + max);
  auto gap = [&t](int left) { return left < t.shortest ? t.shortest - left : left > t.longest ? left - t.longest : 0; };
  int least = row[0] + gap(n);
  for (int j = lo; j <= hi; ++j) least = std::min(least, row[j] + gap(n - j));
  return least;
}

void walk(TrieSearch& s, std::uint32_t node, int d) {
  const TrieNode& t = s.x->trie[node];
  for (std::uint32_t k = 0; k < t.child_count && !s.stopped; ++k) {
    const std::uint32_t child = t.first_child + k;
    const TrieNode& c = s.x->trie[child];
    if (++s.visits % POLL_EVERY == 0 && s.poll.stop && s.poll.stop(s.poll.ctx)) {
      s.stopped = true;
      return;
    }
    if (d + 1 > MAX_DEPTH - 1) continue;
    const int best = next_row(s, d, c.letter);
    if (best > s.max || least_to_forms_under(s, d, c) > s.max) continue;
    s.path[d] = c.letter;
    // The last column is in the band only within `max` of the word's length.
    const int edits = d + 1 + s.max >= s.n ? s.rows[d + 1][s.n] : s.max + 1;
    if (edits <= s.max)
      for (std::uint32_t w = 0; w < c.word_count; ++w)
        s.out->push_back({c.first_word + w, static_cast<std::uint8_t>(edits)});
    walk(s, child, d + 1);
  }
}

// False when the poll stopped it.
bool search_trie(const WordIndex& x, const std::string& q, int max, SuggestPoll poll, std::vector<Found>& out) {
  auto s = std::make_unique<TrieSearch>();
  s->x = &x;
  s->q = reinterpret_cast<const unsigned char*>(q.data());
  s->n = static_cast<int>(q.size());
  s->max = max;
  s->poll = poll;
  s->out = &out;
  for (int j = 0; j <= s->n; ++j) s->rows[0][j] = static_cast<std::uint8_t>(std::min(j, max + 1));
  walk(*s, 0, 0);
  return !s->stopped;
}

constexpr char SOUND_SYMBOLS[] = "0afhjklmnprstwxy";

// Keys one edit from `key`, and the key itself first.
std::vector<std::string> near_keys(const std::string& key) {
  std::vector<std::string> keys{key};
  const std::size_t n = key.size();
  for (std::size_t i = 0; i < n; ++i) keys.push_back(key.substr(0, i) + key.substr(i + 1));
  for (std::size_t i = 0; i + 1 < n; ++i) {
    std::string k = key;
    std::swap(k[i], k[i + 1]);
    keys.push_back(k);
  }
  for (std::size_t i = 0; i <= n; ++i)
    for (const char* c = SOUND_SYMBOLS; *c; ++c) {
      if (i < n && *c != key[i]) keys.push_back(key.substr(0, i) + *c + key.substr(i + 1));
      keys.push_back(key.substr(0, i) + *c + key.substr(i));
    }
  std::sort(keys.begin() + 1, keys.end());
  keys.erase(std::unique(keys.begin() + 1, keys.end()), keys.end());
  return keys;
}

// The case of the typed word on a form: The for the, THE for the, Paris as
// it is.
std::string in_case_of(const std::string& form, int pattern, bool two_capitals) {
  std::string s = form;
  if (pattern == CASE_ALL_CAPS) {
    for (auto& c : s) c = static_cast<char>(ascii_upper(static_cast<unsigned char>(c)));
  } else if (pattern == CASE_CAPITALIZED || two_capitals) {
    s[0] = static_cast<char>(ascii_upper(static_cast<unsigned char>(s[0])));
  }
  return s;
}

bool has_capital(const std::string& s) {
  for (unsigned char c : s)
    if (is_ascii_upper(c)) return true;
  return false;
}

// Confirmed by the lookup every word of the text goes through.
bool known(DictTable& t, const std::string& text) {
  if (text.size() > MAX_WORD_LEN) return false;
  char buf[MAX_WORD_LEN + 1];
  std::memcpy(buf, text.c_str(), text.size() + 1);
  return check_word_case(t, buf, static_cast<int>(text.size()));
}

bool poll_says_stop(SuggestPoll poll) { return poll.stop && poll.stop(poll.ctx); }

// Unit edits (as the trie search counts them) from the folded word to a
// word added after the index was built, up to MAX_EDITS + 1.
int unit_edits(const std::string& a, const std::string& b) {
  const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
  if (n - m > MAX_EDITS || m - n > MAX_EDITS) return FAR;
  std::vector<int> d((n + 1) * (m + 1));
  auto at = [&](int i, int j) -> int& { return d[i * (m + 1) + j]; };
  for (int i = 0; i <= n; ++i) at(i, 0) = i;
  for (int j = 0; j <= m; ++j) at(0, j) = j;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= m; ++j) {
      int v = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (a[i - 1] != b[j - 1])});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) v = std::min(v, at(i - 2, j - 2) + 1);
      at(i, j) = v;
    }
  return std::min(at(n, m), FAR);
}

struct Candidate {
  std::uint32_t form;  // in the index, or past its end for a word added later
  std::uint8_t edits;
  std::uint8_t sound;  // 2: the same sound key, 1: one edit from it
  float bound = 0;     // the score without the edit cost, plus the least that cost can be
  float score = 0;
};

struct Ranking {
  const Suggester& s;
  const char* word;
  int pattern;
  bool two_capitals;
  TypedWord typed;

  const std::string& text(std::uint32_t form) const {
    return form < s.index.forms.size() ? s.index.forms[form] : s.added[form - s.index.forms.size()];
  }
  int grade(std::uint32_t form) const {
    if (form < s.index.grade.size()) return s.index.grade[form];
    return s.commonness ? grade_of(*s.commonness, text(form).c_str()) : UNLISTED_GRADE;
  }
  // Everything but the weighted edit cost.
  float fixed_part(const Candidate& c) const {
    const RankWeights& w = s.weights;
    const std::string& t = text(c.form);
    const int g = grade(c.form);
    float v = g == UNLISTED_GRADE ? 7 * w.rarity + w.unlisted : w.rarity * static_cast<float>(g) / 10.0f;
    if (c.sound == 2) v -= w.sound_match;
    if (c.sound == 1) v -= w.sound_near;
    if (c.edits == 2) v += w.second_edit;
    if (c.edits >= FAR) v += w.far;
    if (ascii_lower(static_cast<unsigned char>(t[0])) != ascii_lower(static_cast<unsigned char>(word[0])))
      v += w.first_letter;
    if (pattern == CASE_LOWER && has_capital(t)) v += w.case_change;
    return v;
  }
};

float cheapest_edit(const EditWeights& w) {
  return std::min({w.transposition, w.vowel, w.neighbour_key, w.sound, w.doubled, w.apostrophe, w.slip, w.missing,
                   w.extra, w.other});
}

// Forms found by the search and by their sound, once each, best reason kept.
std::vector<Candidate> merged(std::vector<Candidate> all) {
  std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) { return a.form < b.form; });
  std::vector<Candidate> out;
  for (const Candidate& c : all) {
    if (!out.empty() && out.back().form == c.form) {
      out.back().edits = std::min(out.back().edits, c.edits);
      out.back().sound = std::max(out.back().sound, c.sound);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The best `keep` by score: candidates are taken in the order of their
// bound, and the weighted edit cost is worked out only while a candidate
// could still beat the worst of those kept.
std::vector<Candidate> best_of(const Ranking& r, std::vector<Candidate> list, std::size_t keep) {
  const float least = cheapest_edit(r.s.weights.edit);
  for (auto& c : list) c.bound = r.fixed_part(c) + least * static_cast<float>(c.edits);
  std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return a.bound < b.bound; });
  auto worse = [](const Candidate& a, const Candidate& b) { return a.score < b.score; };
  std::vector<Candidate> heap;  // the worst kept on top
  for (Candidate& c : list) {
    if (heap.size() == keep && c.bound >= heap.front().score) break;
    c.score = c.bound - least * static_cast<float>(c.edits) + edit_cost(r.typed, r.text(c.form).c_str(), r.s.weights.edit);
    if (heap.size() < keep) {
      heap.push_back(c);
      std::push_heap(heap.begin(), heap.end(), worse);
    } else if (c.score < heap.front().score) {
      std::pop_heap(heap.begin(), heap.end(), worse);
      heap.back() = c;
      std::push_heap(heap.begin(), heap.end(), worse);
    }
  }
  std::sort(heap.begin(), heap.end(), [&r](const Candidate& a, const Candidate& b) {
    return a.score != b.score ? a.score < b.score : r.text(a.form) < r.text(b.form);
  });
  return heap;
}

// Forms whose sound key is the word's or one edit from it.
// Forms whose sound key is the word's or one edit from it, and of about the
// word's length: a word typed by ear has about as many letters as the one
// meant.
void sound_alikes(const WordIndex& x, const std::string& key, std::size_t length, std::vector<Candidate>& out) {
  const std::vector<std::string> keys = key.size() >= 2 ? near_keys(key) : std::vector<std::string>{key};
  const std::size_t slack = std::max<std::size_t>(SOUND_LENGTH_SLACK, length / 3);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const SoundRange range = forms_sounding(x, keys[k]);
    for (std::uint32_t i = range.begin; i < range.end; ++i) {
      const std::size_t n = x.forms[x.sounds[i].form].size();
      if (n + slack >= length && n <= length + slack)
        out.push_back({x.sounds[i].form, FAR, static_cast<std::uint8_t>(k == 0 ? 2 : 1)});
    }
  }
}

Suggestions ranked(Suggester& s, const char* word, SuggestPoll poll) {
  if (!s.index.built) {
    static const Commonness none;
    build_word_index(s.index, *s.dict, s.commonness ? *s.commonness : none);
  }
  const int pattern = case_pattern(word, static_cast<int>(std::strlen(word)));
  const Ranking r{s, word, pattern, two_capitals(word, pattern), typed_word(word, s.weights.edit)};
  const std::string typed = folded(word), key = sound_key(word);

  std::vector<Found> found;
  if (!search_trie(s.index, typed, MAX_EDITS, poll, found) || poll_says_stop(poll)) return {{}, true};
  std::vector<Candidate> all;
  all.reserve(found.size());
  for (const Found& f : found) all.push_back({f.form, f.edits, 0});
  sound_alikes(s.index, key, std::strlen(word), all);
  for (std::size_t i = 0; i < s.added.size(); ++i) {
    const int edits = unit_edits(typed, folded(s.added[i].c_str()));
    const bool same_sound = sound_key(s.added[i].c_str()) == key;
    if (edits <= MAX_EDITS || same_sound)
      all.push_back({static_cast<std::uint32_t>(s.index.forms.size() + i), static_cast<std::uint8_t>(edits),
                     static_cast<std::uint8_t>(same_sound ? 2 : 0)});
  }
  if (poll_says_stop(poll)) return {{}, true};

  // A few more than shown: forms that end up alike in the typed word's case
  // are shown once, and the lookup has the last word.
  Suggestions out;
  for (const Candidate& c : best_of(r, merged(std::move(all)), MAX_SUGGESTIONS + 8)) {
    if (out.words.size() == MAX_SUGGESTIONS) break;
    std::string text = in_case_of(r.text(c.form), pattern, r.two_capitals);
    if (text == word || std::find(out.words.begin(), out.words.end(), text) != out.words.end()) continue;
    if (known(*s.dict, text)) out.words.push_back(std::move(text));
  }
  return out;
}

Suggestions byte_order(DictTable& t, const char* word, SuggestPoll poll) {
  Suggestions out;
  if (!one_edit_words(t, word, MAX_SUGGESTIONS, poll, out.words)) return {{}, true};
  std::sort(out.words.begin(), out.words.end());  // std::string compares bytes as unsigned
  return out;
}

}  // namespace

Suggestions suggest(Suggester& s, const char* word, SuggestOrder order, SuggestPoll poll) {
  if (std::strlen(word) > MAX_WORD_LEN || !*word) return {};
  return order == SuggestOrder::ranked ? ranked(s, word, poll) : byte_order(*s.dict, word, poll);
}

void note_added_word(Suggester& s, const char* word) {
  if (s.index.built) s.added.emplace_back(word);
}

std::vector<std::string> ranked_suggestions(Suggester& s, const char* word) {
  return suggest(s, word, SuggestOrder::ranked).words;
}
