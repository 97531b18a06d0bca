#include "suggest/suggest.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/char_class.h"
#include "dict/knows.h"
#include "suggest/sound_key.h"
#include "word/case.h"
#include "word/legitimacy.h"

namespace {

constexpr int MAX_EDITS = 6;  // the widest search: a word of 18 letters or more that nothing nearer matches
constexpr int FULL_REACH = 2;  // of the search over every first letter
constexpr int POLL_EVERY = 4096;    // trie nodes between two polls
constexpr std::size_t SOUND_LENGTH_SLACK = 3;
constexpr int MAX_DEPTH = MAX_WORD_LEN + MAX_EDITS + 1;

// A form within two edits of the word.
struct Found {
  std::uint32_t form;
  std::uint8_t edits;
};

// Bounded search for forms within `reach` unit edits, at most MAX_EDITS
// (insert, delete, substitute, swap neighbours), of the folded word, walking
// the trie with one row of the edit table per level. A row is kept as bit sets, one for each
// number of edits e up to MAX_EDITS: bit j of at_most[e] is set when
// column j (the word's first j letters) is at most e edits from the path.
// The word has at most 40 letters, so a row fits in one 64-bit word.
struct BitRow {
  std::uint64_t at_most[MAX_EDITS + 1];
};

struct TrieSearch {
  const WordIndex* x = nullptr;
  int n = 0;
  int reach = 0;
  unsigned char first = 0;  // when set, only forms that begin with this letter
  SuggestPoll poll;
  std::vector<Found>* out = nullptr;
  int visits = 0;
  bool stopped = false;
  std::uint64_t columns = 0;     // bits 0..n
  std::uint64_t letter[256] = {};  // bit j set where the word's letter j - 1 is this one
  BitRow rows[MAX_DEPTH + 1];
  unsigned char path[MAX_DEPTH + 1];
};

// Bits lo..hi (0 <= lo, hi < 64), none when lo > hi.
std::uint64_t bit_range(int lo, int hi) {
  if (lo > hi) return 0;
  const std::uint64_t upto = hi >= 63 ? ~0ull : (1ull << (hi + 1)) - 1;
  return upto & ~((1ull << lo) - 1);
}

// The row for depth d + 1 (the letter of node t) from the rows above; true
// when a form at or under t can still be within reach: a form that leaves
// the row at column j has its remaining letters to match against the
// word's n - j, at one edit at least for each letter of difference.
bool next_row(TrieSearch& s, int d, const TrieNode& t) {
  const BitRow& up = s.rows[d];
  BitRow& row = s.rows[d + 1];
  const std::uint64_t same = s.letter[t.letter];
  // Bit j: the word's letters j - 2 and j - 1 are this letter and the one before, swapped.
  const std::uint64_t swapped = d > 0 ? s.letter[s.path[d - 1]] & same << 1 : 0;
  const BitRow* older = d > 0 ? &s.rows[d - 1] : nullptr;
  std::uint64_t fewer = 0;  // this row's at_most[e - 1]
  for (int e = 0; e <= s.reach; ++e) {
    std::uint64_t v = (up.at_most[e] << 1) & same;  // a match
    if (d + 1 <= e) v |= 1;                       // column 0: d + 1 deletions
    if (e > 0) {
      const std::uint64_t u = up.at_most[e - 1];
      v |= u | u << 1 | fewer << 1;  // a letter of the path left out, replaced, or one of the word's
      if (older) v |= older->at_most[e - 1] << 2 & swapped;
    }
    v &= s.columns;
    row.at_most[e] = v;
    fewer = v;
  }
  if (!row.at_most[s.reach]) return false;  // no column within reach at all
  for (int e = 0; e <= s.reach; ++e) {
    const int slack = s.reach - e;
    const int lo = std::max(0, s.n - t.longest - slack), hi = std::min(s.n, s.n - t.shortest + slack);
    if (row.at_most[e] & bit_range(lo, hi)) return true;
  }
  return false;
}

void walk(TrieSearch& s, std::uint32_t node, int d) {
  const TrieNode& t = s.x->trie[node];
  for (std::uint32_t k = 0; k < t.child_count && !s.stopped; ++k) {
    const std::uint32_t child = t.first_child + k;
    const TrieNode& c = s.x->trie[child];
    if (++s.visits % POLL_EVERY == 0 && s.poll.says_stop()) {
      s.stopped = true;
      return;
    }
    if (d + 1 > MAX_DEPTH - 1 || (d == 0 && s.first && c.letter != s.first)) continue;
    if (!next_row(s, d, c)) continue;
    s.path[d] = c.letter;
    if (c.word_count) {
      int edits = 0;
      while (edits <= s.reach && !(s.rows[d + 1].at_most[edits] >> s.n & 1)) ++edits;
      if (edits <= s.reach)
        for (std::uint32_t w = 0; w < c.word_count; ++w)
          s.out->push_back({c.first_word + w, static_cast<std::uint8_t>(edits)});
    }
    walk(s, child, d + 1);
  }
}

// Every form within `reach` edits of q; false when the poll stopped it.
bool search_trie(const WordIndex& x, const std::string& q, int reach, unsigned char first, SuggestPoll poll,
                 std::vector<Found>& out) {
  auto s = std::make_unique<TrieSearch>();
  s->x = &x;
  s->n = static_cast<int>(q.size());
  s->reach = reach;
  s->first = first;
  s->poll = poll;
  s->out = &out;
  s->columns = bit_range(0, s->n);
  for (int j = 1; j <= s->n; ++j) s->letter[static_cast<unsigned char>(q[j - 1])] |= 1ull << j;
  // Row 0: column j is j insertions.
  for (int e = 0; e <= reach; ++e) s->rows[0].at_most[e] = bit_range(0, std::min(e, s->n));
  walk(*s, 0, 0);
  return !s->stopped;
}

constexpr char SOUND_SYMBOLS[] = "0afhjklmnprstwxy";

// The hashes of the keys one edit from `key`, each once, and of the key
// itself first. A key shares its hash steps up to the edit with `key`.
std::vector<std::uint64_t> near_key_hashes(const std::string& key) {
  const std::size_t n = key.size();
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  std::vector<std::uint64_t> prefix(n + 1, SOUND_HASH_START);
  for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = sound_hash_step(prefix[i], k[i]);
  auto rest = [&](std::uint64_t h, std::size_t from) {
    for (std::size_t j = from; j < n; ++j) h = sound_hash_step(h, k[j]);
    return h;
  };
  std::vector<std::uint64_t> hashes{prefix[n]};
  for (std::size_t i = 0; i < n; ++i) hashes.push_back(rest(prefix[i], i + 1));  // a symbol left out
  for (std::size_t i = 0; i + 1 < n; ++i)  // two swapped
    hashes.push_back(rest(sound_hash_step(sound_hash_step(prefix[i], k[i + 1]), k[i]), i + 2));
  for (std::size_t i = 0; i <= n; ++i)
    for (const char* c = SOUND_SYMBOLS; *c; ++c) {
      const std::uint64_t with = sound_hash_step(prefix[i], static_cast<unsigned char>(*c));
      if (i < n && static_cast<unsigned char>(*c) != k[i]) hashes.push_back(rest(with, i + 1));  // one replaced
      hashes.push_back(rest(with, i));  // one put in
    }
  std::sort(hashes.begin() + 1, hashes.end());
  hashes.erase(std::unique(hashes.begin() + 1, hashes.end()), hashes.end());
  return hashes;
}

bool has_capital(const std::string& s) {
  for (unsigned char c : s)
    if (is_ascii_upper(c)) return true;
  return false;
}

// Confirmed by the lookup every word of the text goes through.
bool known(const DictTable& t, const std::string& text) { return text.size() <= MAX_WORD_LEN && knows_any_case(t, text); }

unsigned char lower_at(const char* s, std::size_t i) { return ascii_lower(static_cast<unsigned char>(s[i])); }

// The first letters agree, or the first two were only swapped (hte: the):
// the typist knew the word's start.
bool same_first_letter(const char* candidate, const char* typed) {
  if (lower_at(candidate, 0) == lower_at(typed, 0)) return true;
  return typed[1] && candidate[1] && lower_at(candidate, 0) == lower_at(typed, 1) &&
         lower_at(candidate, 1) == lower_at(typed, 0);
}

struct Candidate {
  std::uint32_t form;  // in the index, or past its end for a word added later
  std::uint8_t edits;
  std::uint8_t sound;  // 2: the same sound key, 1: one edit from it
  bool far = false;    // beyond the search, found by its sound (`edits` is then only the least it can be)
  float bound = 0;     // the score without the edit cost, plus the least that cost can be
  float score = 0;
};

struct Ranking {
  const Suggester& s;
  const char* word;
  CasePattern pattern;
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
    float v = g == UNLISTED_GRADE ? 7 * w.rarity + w.unlisted : w.rarity * static_cast<float>(std::max(g, 10)) / 10.0f;
    // The commonest words win ties of near edits only: further off, the
    // bonus would put the, is and in before every word meant.
    if (g < 10 && c.edits <= 2) v -= w.frequent * static_cast<float>(10 - g) / 9.0f;
    if (c.sound == 2) v -= w.sound_match;
    if (c.sound == 1) v -= w.sound_near;
    if (c.far) {
      v += w.far;
    } else if (c.edits >= 2) {
      v += w.second_edit + w.further_edit * static_cast<float>(c.edits - 2);
    }
    if (!same_first_letter(t.c_str(), word)) v += w.first_letter;
    if (lower_at(t.c_str(), t.size() - 1) != lower_at(word, std::strlen(word) - 1)) v += w.last_letter;
    if (pattern == CASE_LOWER && has_capital(t)) v += w.case_change;
    return v;
  }
};

// The least a unit edit can cost; y for ie is two unit edits.
float cheapest_edit(const EditWeights& w) {
  return std::min({w.transposition, w.vowel, w.neighbour_key, w.sound, w.doubled, w.apostrophe, w.slip, w.missing,
                   w.extra, w.other, w.y_to_ie / 2});
}

// Forms found by the search and by their sound, once each, best reason kept.
std::vector<Candidate> merged(std::vector<Candidate> all) {
  std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) { return a.form < b.form; });
  std::vector<Candidate> out;
  for (const Candidate& c : all) {
    if (!out.empty() && out.back().form == c.form) {
      out.back().edits = std::min(out.back().edits, c.edits);
      out.back().sound = std::max(out.back().sound, c.sound);
      out.back().far = out.back().far && c.far;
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

// Forms whose sound key is the word's or one edit from it, and of about the
// word's length: a word typed by ear has about as many letters as the one
// meant.
void sound_alikes(const WordIndex& x, const std::string& key, std::size_t length, std::vector<Candidate>& out) {
  // The order of the keys does not matter: the candidates are merged by form.
  const std::vector<std::uint64_t> keys =
      key.size() >= 2 ? near_key_hashes(key) : std::vector<std::uint64_t>{sound_hash(key)};
  const std::size_t slack = std::max<std::size_t>(SOUND_LENGTH_SLACK, length / 3);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const SoundRange range = forms_sounding(x, keys[k]);
    for (std::uint32_t i = range.begin; i < range.end; ++i) {
      const std::size_t n = x.forms[x.sounds[i].form].size();
      if (n + slack >= length && n <= length + slack)
        out.push_back({x.sounds[i].form, FULL_REACH + 1, static_cast<std::uint8_t>(k == 0 ? 2 : 1), true});
    }
  }
}

// How many unit edits the search allows: a short word is far from few
// words, and a wide search of it finds mostly noise; a long one is easily
// mistyped in three or four places and still recognised.
int search_reach(int letters) {
  return letters >= 9 ? 4 : letters >= 5 ? 3 : 2;
}

Suggestions ranked(Suggester& s, const char* word, SuggestPoll poll) {
  if (!s.index.built) {
    static const Commonness none;
    build_word_index(s.index, *s.dict, s.commonness ? *s.commonness : none);
  }
  const CasePattern pattern = case_pattern(word, static_cast<int>(std::strlen(word)));
  const std::string typed = folded(word), key = sound_key(word);
  int reach = search_reach(static_cast<int>(typed.size()));

  std::vector<Found> found;
  // Beyond two edits only words of the same first letter: the first
  // letter is the one people seldom get wrong, and it keeps the wide
  // search to a twentieth of the trie.
  if (!search_trie(s.index, typed, std::min(reach, FULL_REACH), 0, poll, found)) return {{}, true};
  // A word one edit from a form is nearly always a slip of that edit.
  const bool near = std::any_of(found.begin(), found.end(), [](const Found& f) { return f.edits <= 1; });
  const auto first = static_cast<unsigned char>(typed[0]);
  if (reach > FULL_REACH && !near && !search_trie(s.index, typed, reach, first, poll, found)) return {{}, true};
  // Nothing near at all: a third of the letters may be wrong before a
  // word is past recognising (transcendentational: transcendental).
  const int widest = std::min<int>(MAX_EDITS, std::max<int>(reach + 1, static_cast<int>(typed.size()) / 3));
  if (found.empty() && widest > reach) {
    if (!search_trie(s.index, typed, widest, first, poll, found)) return {{}, true};
    reach = widest;
  }
  if (poll.says_stop()) return {{}, true};
  const Ranking r{s, word, pattern, typed_word(word, s.weights.edit)};
  std::vector<Candidate> all;
  all.reserve(found.size());
  for (const Found& f : found) all.push_back({f.form, f.edits, 0});
  sound_alikes(s.index, key, typed.size(), all);
  for (std::size_t i = 0; i < s.added.size(); ++i) {
    const int edits = unit_edits(typed.c_str(), s.added[i].c_str(), reach + 1);
    const bool same_sound = sound_key(s.added[i].c_str()) == key;
    if (edits <= reach || same_sound)
      all.push_back({static_cast<std::uint32_t>(s.index.forms.size() + i), static_cast<std::uint8_t>(edits),
                     static_cast<std::uint8_t>(same_sound ? 2 : 0), edits > reach});
  }
  if (poll.says_stop()) return {{}, true};

  // A few more than shown: forms that end up alike in the typed word's case
  // are shown once, and the lookup has the last word. The case goes on as
  // typed: The for the, THE for the, Paris as it is, THis as This.
  const CasePattern shown_case = two_capitals(word, pattern) ? CASE_CAPITALIZED : pattern;
  Suggestions out;
  for (const Candidate& c : best_of(r, merged(std::move(all)), MAX_SUGGESTIONS + 8)) {
    if (out.words.size() == MAX_SUGGESTIONS) break;
    std::string text = in_case(r.text(c.form), shown_case);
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
