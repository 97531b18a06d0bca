#include "word/morphology.h"

#include "test_support.h"

namespace {

using Reading = std::pair<std::string, int>;

std::vector<Reading> readings(const char* word) {
  Candidates c;
  int n = disect(word, c);
  std::vector<Reading> out;
  for (int i = 0; i < n; ++i) out.emplace_back(c.stems[i], c.codes[i]);
  return out;
}

constexpr int P(int prefix, int suffix = 0) { return prefix << 8 | suffix; }

TEST(Disect, ReadingsInTheAnalysisOrder) {
  const std::pair<const char*, std::vector<Reading>> cases[] = {
      {"is", {}},
      {"as", {}},
      {"ins", {{"s", P(28)}, {"in", 21}}},
      {"inn", {{"n", P(28)}}},  // 3 letters: the prefix code still sits in the high byte
      {"unlocked", {{"locked", P(29)}, {"unlocke", 23}, {"unlock", 22}, {"locke", P(29, 23)}, {"lock", P(29, 22)}}},
      {"boxes", {{"box", 21}}},
      {"buses", {{"bus", 21}}},
      {"flies", {{"fly", 21}}},
      {"churches", {{"church", 21}}},
      {"bathes", {}},
      {"days", {{"day", 21}}},
      {"plays", {{"play", 21}}},
      {"John's", {}},
      {"stopped", {{"stop", 26}}},
      {"called", {{"cal", 26}}},
      {"carried", {{"carrie", 23}, {"carry", 22}}},
      {"cryed", {}},
      {"making", {{"make", 25}, {"mak", 24}}},
      {"stopping", {{"stop", 27}}},
      {"happily", {{"happy", 44}}},
      {"lovable", {{"lov", 38}, {"love", 39}}},
      {"creation", {{"creat", 55}, {"create", 56}}},
      {"conversion", {{"convert", 57}}},
      {"realization", {{"realize", 58}}},
      {"WALKED", {}},
      {"payments", {{"payment", 21}, {"pay", 37}}},
      {"ness", {{"", 45}}},  // the whole word is the suffix: an empty stem, never found
      // A final y turns into i only after a consonant: a vowel before the i
      // means the i is the stem's own.
      {"boies", {{"boie", 21}}},
      {"Louies", {{"Louie", 21}}},
      {"enjoied", {{"enjoie", 23}, {"enjoi", 22}}},
      {"shanghaied", {{"shanghaie", 23}, {"shanghai", 22}}},
      {"enjoyed", {{"enjoye", 23}, {"enjoy", 22}}},
      {"colloquies", {{"colloquy", 21}}},  // the u of qu is no vowel
      {"colloquys", {}},
      {"soliloquied", {{"soliloquie", 23}, {"soliloquy", 22}}},
      {"coyly", {{"coy", 44}}},
      {"coyness", {{"coy", 45}}},
      {"coily", {{"coi", 44}}},
      {"gaily", {{"gai", 44}}},
      {"shyly", {{"shy", 44}}},  // one syllable keeps its y
      {"shily", {{"shi", 44}}},
      {"happyly", {}},
      {"happiness", {{"happy", 45}}},
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(word), expected) << word;
}

TEST(Disect, UnAndUnderBothGivePrefixedTwins) {
  auto r = readings("understand");
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[0], Reading("derstand", P(29)));
  EXPECT_EQ(r[1], Reading("stand", P(34)));
  EXPECT_EQ(readings("underlined"),
            (std::vector<Reading>{{"derlined", P(29)}, {"lined", P(34)}, {"underline", 23}, {"underlin", 22},
                                  {"derline", P(29, 23)}, {"line", P(34, 23)}, {"derlin", P(29, 22)},
                                  {"lin", P(34, 22)}}));
}

TEST(Compose, BuildsTheWordsTheAnalysisReads) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"stop", 27, "stopping"}, {"fly", 21, "flies"}, {"lock", P(29, 22), "unlocked"},
      {"realize", 58, "realization"}, {"box", 21, "boxes"}, {"church", 21, "churches"},
      {"ch", P(28, 21), "inches"}, {"day", 21, "days"}, {"carry", 22, "carried"}, {"make", 25, "making"},
      {"love", 39, "lovable"}, {"happy", 44, "happily"}, {"happy", 45, "happiness"},
      {"convert", 57, "conversion"}, {"create", 56, "creation"}, {"act", 55, "action"},
      {"lock", P(29), "unlock"}, {"stop", 26, "stopped"}, {"pay", 37, "payments"}, {"bake", 23, "baked"},
      {"any", NOT_A_WORD, ""},
      {"boy", 21, "boys"}, {"deploy", 22, "deployed"}, {"city", 21, "cities"}, {"colloquy", 21, "colloquies"},
      {"coy", 44, "coyly"}, {"coy", 45, "coyness"}, {"shy", 44, "shyly"}, {"dry", 45, "dryness"},
      {"gay", 44, "gayly"}, {"shy", P(29, 44), "unshily"},
  };
  for (const auto& [stem, code, word] : cases) {
    char out[64];
    compose_word(stem, static_cast<std::uint16_t>(code), out);
    EXPECT_STREQ(out, word) << stem << " " << code;
  }
}

// Every reading of a word composes back to the word itself: a reading that
// spells otherwise accepts a word no list holds (boies as boy + s). The
// words are every ending the analysis reads after every three letters of
// those its rules look at, behind each prefix.
TEST(Disect, EveryReadingComposesBackToTheWord) {
  const char* const fronts[] = {"", "b", "in", "un", "over", "under", "super", "non"};
  const std::string letters = "aeiouyqsxhczt'";
  const char* const endings[] = {"",     "s",    "es",     "ed",      "d",   "ing", "ly",  "ness", "ment",
                                 "ments", "able", "ably",   "less",    "lessly", "ful", "fully", "fulness", "er",
                                 "ers",  "ish",  "ible",   "or",      "ors",   "ion", "tion", "sion",  "ation"};
  int unsound = 0;
  for (const char* front : fronts)
    for (char a : letters)
      for (char b : letters)
        for (char c : letters)
          for (const char* ending : endings) {
            const std::string word = std::string(front) + a + b + c + ending;
            Candidates cand;
            const int n = disect(word.c_str(), cand);
            for (int i = 0; i < n; ++i) {
              if (std::strlen(cand.stems[i]) < 2) continue;  // no stem is shorter
              char out[64];
              compose_word(cand.stems[i], cand.codes[i], out);
              if (word != out && ++unsound <= 10)
                ADD_FAILURE() << word << " read as " << cand.stems[i] << " + " << cand.codes[i] << " spells " << out;
            }
          }
  EXPECT_EQ(unsound, 0);
}

TEST(Combine, StackingSuffixes) {
  EXPECT_EQ(combine_suffixes(0, 22), 22);
  EXPECT_EQ(combine_suffixes(36, 0), 36);
  EXPECT_EQ(combine_suffixes(36, 21), 37);
  EXPECT_EQ(combine_suffixes(49, 21), 50);
  EXPECT_EQ(combine_suffixes(53, 21), 54);
  EXPECT_EQ(combine_suffixes(42, 44), 43);
  EXPECT_EQ(combine_suffixes(46, 44), 47);
  EXPECT_EQ(combine_suffixes(46, 45), 48);
  EXPECT_EQ(combine_suffixes(21, 36), 0);
  EXPECT_EQ(combine_suffixes(22, 21), 0);
  EXPECT_EQ(combine_codes(P(29), 45), P(29, 45));
  EXPECT_EQ(combine_codes(45, P(29)), P(29, 45));
  EXPECT_EQ(combine_codes(P(29), P(28)), 0);
  EXPECT_EQ(combine_codes(P(29, 36), 21), P(29, 37));
  EXPECT_EQ(combine_codes(22, 21), 0);
  EXPECT_EQ(combine_codes(0, 22), 22);
}

}  // namespace
