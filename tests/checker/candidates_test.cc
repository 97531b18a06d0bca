#include "checker/candidates.h"

#include <deque>

#include "dict/edit.h"
#include "platform/keys.h"
#include "test_support.h"

namespace {

using Words = std::vector<std::string>;

struct Dictionary {
  ThrowingExit exit_throws;
  DictTable t{kavlin_profile};
  explicit Dictionary(const Words& words) {
    for (const auto& w : words) add_entry(t, w.c_str(), EntryKind::extra);
  }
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
  int width = NARROW_COLUMN;
};

TEST(GenerateCandidates, OneEditAwayAndCaseRepairs) {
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
      // Sixteen are found, duplicates counting, before the substitutions run out.
      {"mmat", many_neighbours(),
       {"amat", "bmat", "cmat", "dmat", "emat", "fmat", "gmat", "hmat", "imat", "jmat", "kmat", "lmat", "mat",
        "nmat", "omat"}},
      {"internationalizaton", {"internationalization"}, {"internationalization"}, WIDE_COLUMN},
  };
  for (const auto& c : cases) {
    Dictionary d(c.dictionary);
    const ReplacementCandidates r = generate_candidates(d.t, c.word);
    EXPECT_FALSE(r.interrupted) << c.word;
    EXPECT_EQ(r.words, c.expected) << c.word;
    EXPECT_EQ(r.column_width, c.width) << c.word;
  }
}

// Events the user types while the candidates are generated; Alt-I and
// Alt-G stand for the action keys.
struct Script {
  std::deque<std::uint16_t> events;
};

bool poll_script(void* ctx, std::uint16_t& event, int& action) {
  auto& s = *static_cast<Script*>(ctx);
  if (s.events.empty()) return false;
  event = s.events.front();
  s.events.pop_front();
  action = -1;
  return event == key::alt('i') || event == key::alt('g');
}

TEST(GenerateCandidates, AnActionKeyStopsTheGeneration) {
  Dictionary d({"lose", "loosen"});
  Script s{{key::typed('a'), key::alt('i'), key::alt('g')}};
  const ReplacementCandidates r = generate_candidates(d.t, "loose", {poll_script, &s});
  EXPECT_TRUE(r.interrupted);
  EXPECT_EQ(r.event, key::alt('i'));
  EXPECT_EQ(r.action, -1);
  EXPECT_EQ(s.events, std::deque<std::uint16_t>{key::alt('g')});  // the letter was dropped, nothing asked after

  Script letters{{key::typed('a'), key::typed('a'), key::typed('a')}};
  const ReplacementCandidates typed = generate_candidates(d.t, "loose", {poll_script, &letters});
  EXPECT_FALSE(typed.interrupted);
  EXPECT_EQ(typed.words, (Words{"loosen", "lose"}));
}

}  // namespace
