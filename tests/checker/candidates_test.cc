#include "checker/candidates.h"

#include <deque>

#include "dict/edit.h"
#include "platform/keys.h"
#include "suggest/extra_words_fixture.h"
#include "test_support.h"

namespace {

using Words = std::vector<std::string>;

using Dictionary = ExtraWords;

// The lists themselves are tested with the engine (tests/suggest); here what
// the checker adds: the order asked for, the width of the candidate column,
// and the event that stopped the generation.
TEST(GenerateCandidates, InTheOrderAskedFor) {
  Dictionary d({"ten", "the", "tea"});
  EXPECT_EQ(generate_candidates(d.s, "teh", SuggestOrder::byte_order).words, (Words{"tea", "ten", "the"}));
  EXPECT_EQ(generate_candidates(d.s, "teh", SuggestOrder::ranked).words.front(), "the");
}

TEST(GenerateCandidates, OneWideColumnForFewLongCandidates) {
  struct Case {
    const char* word;
    Words dictionary;
    int width;
  };
  const Case cases[] = {
      {"internationalizaton", {"internationalization"}, WIDE_COLUMN},
      {"loose", {"lose", "loosen", "noose"}, NARROW_COLUMN},
  };
  for (const auto& c : cases) {
    Dictionary d(c.dictionary);
    const ReplacementCandidates r = generate_candidates(d.s, c.word, SuggestOrder::byte_order);
    EXPECT_FALSE(r.interrupted) << c.word;
    EXPECT_EQ(r.words.size(), c.dictionary.size()) << c.word;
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
  const ReplacementCandidates r = generate_candidates(d.s, "loose", SuggestOrder::byte_order, {poll_script, &s});
  EXPECT_TRUE(r.interrupted);
  EXPECT_EQ(r.event, key::alt('i'));
  EXPECT_EQ(r.action, -1);
  EXPECT_EQ(s.events, std::deque<std::uint16_t>{key::alt('g')});  // the letter was dropped, nothing asked after

  Script letters{{key::typed('a'), key::typed('a'), key::typed('a')}};
  const ReplacementCandidates typed =
      generate_candidates(d.s, "loose", SuggestOrder::byte_order, {poll_script, &letters});
  EXPECT_FALSE(typed.interrupted);
  EXPECT_EQ(typed.words, (Words{"loosen", "lose"}));
}

}  // namespace
