#include "suggest/one_edit.h"

#include <algorithm>
#include <deque>

#include "dict/edit.h"
#include "platform/keys.h"
#include "suggest/extra_words_fixture.h"
#include "suggest/suggest.h"
#include "test_support.h"

namespace {

using Words = std::vector<std::string>;

struct Dictionary : ExtraWords {
  using ExtraWords::ExtraWords;
  Words listed(const char* word, SuggestPoll poll = {}) { return suggest(s, word, SuggestOrder::byte_order, poll).words; }
};

// Xmat for every letter but m: more neighbours of "mmat" than fit.
Words many_neighbours() {
  Words w{"mat"};
  for (char c = 'a'; c <= 'z'; ++c)
    if (c != 'm') w.push_back(std::string(1, c) + "mat");
  return w;
}

struct Case {
  const char* word;
  Words dictionary;
  Words expected;
};

TEST(ByteOrderList, OneEditAwayAndCaseRepairs) {
  const Case cases[] = {
      // Deleting from a two-letter word would leave no word; the other edits apply.
      {"ot", {"to", "at", "oat"}, {"at", "oat", "to"}},
      // The capital stays in front: no deletion of T, no insertion before it,
      // and the swap of T and e gives Eth.
      {"Teh", {"eh", "sTeh", "eth", "the", "ten", "tech"}, {"Eth", "Tech", "Ten", "The"}},
      {"THis", {"this"}, {"This"}},
      {"paris", {"Paris"}, {"Paris"}},
      {"nasa", {"NASA"}, {"NASA"}},
      // Either o deleted gives lose; it is listed once.
      {"loose", {"lose", "loosen", "noose"}, {"loosen", "lose", "noose"}},
      // Sixteen distinct words: lose, reached twice, takes one place.
      {"mmat", many_neighbours(),
       {"amat", "bmat", "cmat", "dmat", "emat", "fmat", "gmat", "hmat", "imat", "jmat", "kmat", "lmat", "mat",
        "nmat", "omat", "pmat"}},
      // Sixteen distinct words, has reached twice: the last two found, hash
      // and hast, are kept.
      {"hass",
       {"ass", "has", "bass", "lass", "mass", "pass", "sass", "tass", "hiss", "hoss", "hast", "hash", "hags", "hams",
        "hats", "haas"},
       {"ass", "bass", "haas", "hags", "hams", "has", "hash", "hast", "hats", "hiss", "hoss", "lass", "mass", "pass",
        "sass", "tass"}},
      // An apostrophe goes in between letters, but never before a last s.
      {"didnt", {"didn't"}, {"didn't"}},
      {"youre", {"you're"}, {"you're"}},
      {"Ill", {"I'll"}, {"I'll"}},
      {"cant", {"can't"}, {"can't"}},
      {"wel", {"we'l"}, {"we'l"}},
      {"oclock", {"o'clock"}, {"o'clock"}},
      {"dogs", {"dog's", "dogs'"}, {}},  // a possessive is no word: never tried
      {"internationalizaton", {"internationalization"}, {"internationalization"}},
  };
  for (const auto& c : cases) {
    Dictionary d(c.dictionary);
    EXPECT_EQ(d.listed(c.word), c.expected) << c.word;
  }
}

// The words one edit from `typed` by brute force over the whole dictionary:
// what the list must hold when fewer than sixteen qualify.
Words one_edit_by_definition(const std::string& typed, const Words& dictionary) {
  auto one_edit = [&typed](const std::string& w) {
    const std::size_t n = typed.size(), m = w.size();
    if (n == m + 1 && n >= 3)
      for (std::size_t i = 0; i < n; ++i)
        if (typed.substr(0, i) + typed.substr(i + 1) == w) return true;
    if (m == n + 1)
      for (std::size_t i = 0; i < m; ++i)
        if (w.substr(0, i) + w.substr(i + 1) == typed) return true;
    if (m != n || w == typed) return false;
    std::size_t diff = 0, first = n;
    for (std::size_t i = 0; i < n; ++i)
      if (w[i] != typed[i]) diff++, first = std::min(first, i);
    return diff == 1 || (diff == 2 && first + 1 < n && w[first] == typed[first + 1] && w[first + 1] == typed[first]);
  };
  Words out;
  for (const auto& w : dictionary)
    if (one_edit(w)) out.push_back(w);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ByteOrderList, HoldsExactlyTheWordsOneEditAway) {
  const Words dictionary = {"bat", "bats", "bait", "bit", "but", "cat", "cast", "coat", "act", "tab", "tabs",
                            "abet", "beat", "bet", "best", "beast", "boast", "boat", "bot", "tao", "oat",
                            "stab", "stub", "tub", "tubs", "bust", "must", "mist", "mast", "most"};
  Dictionary d(dictionary);
  for (const char* typed : {"bta", "baot", "bast", "cta", "mst", "tabss", "xyz", "boasts", "bets", "asct"})
    EXPECT_EQ(d.listed(typed), one_edit_by_definition(typed, dictionary)) << "typed " << typed;
}

// Events the user types while the candidates are generated: the poll stops
// the generation at an action key (here Alt-I).
struct Script {
  std::deque<std::uint16_t> events;
  int polls = 0;
};

bool poll_script(void* ctx) {
  auto& s = *static_cast<Script*>(ctx);
  ++s.polls;
  if (s.events.empty()) return false;
  const std::uint16_t event = s.events.front();
  s.events.pop_front();
  return event == key::alt('i');
}

TEST(ByteOrderList, AnActionKeyStopsTheGeneration) {
  Dictionary d({"lose", "loosen"});
  Script s{{key::typed('a'), key::alt('i'), key::alt('g')}};
  const Suggestions r = suggest(d.s, "loose", SuggestOrder::byte_order, {poll_script, &s});
  EXPECT_TRUE(r.interrupted);
  EXPECT_TRUE(r.words.empty());
  EXPECT_EQ(s.events, std::deque<std::uint16_t>{key::alt('g')});  // nothing asked after the action

  Script letters{{key::typed('a'), key::typed('a'), key::typed('a')}};
  const Suggestions typed = suggest(d.s, "loose", SuggestOrder::byte_order, {poll_script, &letters});
  EXPECT_FALSE(typed.interrupted);
  EXPECT_EQ(typed.words, (Words{"loosen", "lose"}));
}

}  // namespace
