#include "suggest/suggest.h"

#include <algorithm>

#include "base/char_class.h"
#include "dict/base_file.h"
#include "dict/case_lookup.h"
#include "dict/edit.h"
#include "test_support.h"
#include "word/legitimacy.h"

namespace {

using Words = std::vector<std::string>;

// A dictionary of extra words with their commonness levels.
struct Graded {
  const char* word;
  int level;
};

struct Dictionary {
  DictTable t{kavlin_profile};
  Commonness commonness;
  Suggester s;
  explicit Dictionary(const std::vector<Graded>& words) {
    s.dict = &t;
    s.commonness = &commonness;
    std::vector<std::pair<std::string, int>> graded;
    for (const auto& w : words) {
      add_entry(t, w.word, EntryKind::extra);
      graded.emplace_back(w.word, w.level);
    }
    std::string problem;
    EXPECT_TRUE(parse_commonness(commonness, build_commonness(graded), problem)) << problem;
  }
  Words ranked(const char* word) { return ranked_suggestions(s, word); }
};

struct RankCase {
  const char* rule;
  const char* typed;
  std::vector<Graded> dictionary;
  const char* first;
};

// Each case differs in one respect only, the one its rule weighs.
TEST(RankedSuggestions, EachRuleDecidesTheFirst) {
  const RankCase cases[] = {
      {"swapped neighbours cost less than another letter", "teh", {{"ten", 20}, {"the", 20}}, "the"},
      {"a common word before a rare one", "cawe", {{"cave", 50}, {"came", 10}}, "came"},
      {"a doubled letter left out costs little", "ocur", {{"our", 20}, {"occur", 20}}, "occur"},
      {"the capital of a proper name counts against it", "fyle", {{"Kyle", 20}, {"file", 20}}, "file"},
      {"the first letter is seldom the one mistyped", "kat", {{"bat", 20}, {"kit", 20}}, "kit"},
      {"but the first two may be swapped", "hsell", {{"hell", 20}, {"shell", 40}}, "shell"},
      {"an apostrophe left out", "didnt", {{"dint", 20}, {"didn't", 20}}, "didn't"},
      {"two edits where one finds nothing", "acomodate", {{"accommodate", 20}}, "accommodate"},
      {"a word that sounds alike, beyond the edits' reach", "fisical", {{"festivals", 20}, {"physical", 20}}, "physical"},
      {"the case of the typed word", "Teh", {{"the", 20}}, "The"},
      {"all capitals", "TEH", {{"the", 20}}, "THE"},
      {"a proper name keeps its capital", "pariss", {{"Paris", 20}}, "Paris"},
      {"the commonest word wins a tie of equal edits", "tne", {{"ten", 10}, {"the", 1}}, "the"},
      {"y left before an ending that makes it ie", "familys", {{"family", 20}, {"families", 20}}, "families"},
      {"four edits, the first letter kept", "spefiififed", {{"specified", 20}, {"spiffed", 90}}, "specified"},
  };
  for (const auto& c : cases) {
    Dictionary d(c.dictionary);
    const Words got = d.ranked(c.typed);
    ASSERT_FALSE(got.empty()) << c.rule;
    EXPECT_EQ(got[0], c.first) << c.rule;
  }
}

TEST(RankedSuggestions, EveryCandidateIsKnownAndListedOnce) {
  Dictionary d({{"loose", 20}, {"lose", 10}, {"Lose", 50}, {"louse", 35}, {"noose", 50}});
  const Words got = d.ranked("Loose");  // lose and Lose both read Lose here
  EXPECT_EQ(std::count(got.begin(), got.end(), "Lose"), 1);
  EXPECT_EQ(std::find(got.begin(), got.end(), "Loose"), got.end());  // never the typed word
  for (const auto& w : got) {
    std::string text = w;
    EXPECT_TRUE(check_word_case(d.t, text.data(), static_cast<int>(text.size()))) << w;
  }
}

TEST(RankedSuggestions, WordsAddedOrTakenBackAfterTheIndexWasBuilt) {
  Dictionary d({{"cat", 10}});
  d.ranked("cta");  // builds the index
  add_entry(d.t, "wrdz", EntryKind::user);
  note_added_word(d.s, "wrdz");
  EXPECT_EQ(d.ranked("wrdx"), Words{"wrdz"});
  ASSERT_TRUE(delete_word(d.t, "wrdz"));  // an undone add
  EXPECT_EQ(d.ranked("wrdx"), Words{});
  add_entry(d.t, "cart", EntryKind::file);  // no notice: the lookup still confirms the index only
  EXPECT_EQ(d.ranked("cta"), Words{"cat"});
}

TEST(RankedSuggestions, AtMostSixteenBestFirst) {
  std::vector<Graded> many;
  for (char c = 'a'; c <= 'z'; ++c) many.push_back({nullptr, 20});
  std::vector<std::string> words;
  for (char c = 'a'; c <= 'z'; ++c) words.push_back(std::string(1, c) + "ot");
  for (std::size_t i = 0; i < words.size(); ++i) many[i].word = words[i].c_str();
  Dictionary d(many);
  const Words got = d.ranked("zzot");
  EXPECT_EQ(got.size(), static_cast<std::size_t>(MAX_SUGGESTIONS));
  EXPECT_EQ(got[0], "zot");  // a doubled letter
}

bool poll_at_once(void* ctx) {
  ++*static_cast<int*>(ctx);
  return true;
}

bool never(void* ctx) {
  ++*static_cast<int*>(ctx);
  return false;
}

TEST(RankedSuggestions, AnActionKeyStopsTheGenerationAtOnce) {
  Dictionary d({{"lose", 10}, {"loosen", 20}});
  int polls = 0;
  const Suggestions stopped = suggest(d.s, "loose", SuggestOrder::ranked, {poll_at_once, &polls});
  EXPECT_TRUE(stopped.interrupted);
  EXPECT_TRUE(stopped.words.empty());
  EXPECT_EQ(polls, 1);
  polls = 0;
  const Suggestions done = suggest(d.s, "loose", SuggestOrder::ranked, {never, &polls});
  EXPECT_FALSE(done.interrupted);
  EXPECT_GE(polls, 2);  // between the steps
  EXPECT_EQ(done.words[0], "lose");
}

// The bundled dictionary and its commonness file, as the programs use them.
struct Bundled {
  DictTable t{kavlin_profile};
  Commonness commonness;
  Suggester s;
  Bundled() {
    s.dict = &t;
    s.commonness = &commonness;
    EXPECT_EQ(message_of(load_base_dictionary(t, KAVLIN_TEST_DIC)), "");
    std::string problem;
    EXPECT_TRUE(load_commonness(commonness, KAVLIN_TEST_CMN, problem)) << problem;
  }
};

// Equally near edits of real typing: the far commoner word first.
TEST(RankedSuggestions, CommonWordsFirstAmongEquals) {
  Bundled b;
  const std::pair<const char*, const char*> cases[] = {
      {"trhe", "the"}, {"tje", "the"}, {"tne", "the"}, {"iwll", "will"}, {"hte", "the"}, {"teh", "the"}};
  for (const auto& [typed, first] : cases) {
    const Words got = ranked_suggestions(b.s, typed);
    ASSERT_FALSE(got.empty()) << typed;
    EXPECT_EQ(got[0], first) << typed;
  }
}

// A long word with nothing within two edits still gets the word it was
// meant for, however far its letters went astray.
TEST(RankedSuggestions, FarMisspellingsOfLongWords) {
  Bundled b;
  const std::pair<const char*, const char*> cases[] = {
      {"spefiififed", "specified"}, {"transcendentational", "transcendental"}, {"speficiication", "specification"}};
  for (const auto& [typed, meant] : cases) {
    const Words got = ranked_suggestions(b.s, typed);
    EXPECT_NE(std::find(got.begin(), got.end(), meant), got.end()) << typed;
  }
}

TEST(RankedSuggestions, BadInputGetsOnlyLegitimateKnownWords) {
  Bundled b;
  const std::string forty(40, 'a');
  const char* words[] = {
      "counterrevolutionaryintellectualizations",  // 40 letters
      "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "eeeeeeeeeeeeeeeeeeeeeeeee", "zz",
      "caf\x82s", "na\x8bve", "\x8e\x99\x9a", "RECIEVED", "THISISNOTAWORDATALLREALLY", "Teh", "mmm'll",
  };
  for (const char* w : words) {
    for (SuggestOrder order : {SuggestOrder::ranked, SuggestOrder::byte_order}) {
      const Suggestions got = suggest(b.s, w, order);
      EXPECT_LE(got.words.size(), static_cast<std::size_t>(MAX_SUGGESTIONS)) << w;
      for (const auto& c : got.words) {
        std::string text = c;
        char reason[96];
        EXPECT_EQ(legitimacy_problem(text.c_str(), 2, reason), nullptr) << w << ": " << c;
        EXPECT_TRUE(check_word_case(b.t, text.data(), static_cast<int>(text.size()))) << w << ": " << c;
      }
    }
  }
  EXPECT_EQ(ranked_suggestions(b.s, "RECIEVED")[0], "RECEIVED");
  EXPECT_TRUE(suggest(b.s, (forty + "a").c_str(), SuggestOrder::ranked).words.empty());  // longer than a word
}

}  // namespace
