// The verdicts the case-tolerant lookup keeps: never one of an older state
// of the table, whatever changed it, and never one of another table.
#include "dict/verdict_cache.h"

#include <functional>

#include "dict/base_file.h"
#include "dict/case_lookup.h"
#include "dict/edit.h"
#include "dict/enumerate.h"
#include "dict/merge.h"
#include "dict/optimize.h"
#include "test_support.h"

namespace {

bool known(DictTable& t, std::string w) { return check_word_case(t, w.data(), static_cast<int>(w.size())); }

struct Change {
  const char* what;
  std::function<void(DictTable&)> before;  // the table as it stands first
  std::function<void(DictTable&)> change;
  std::vector<std::pair<const char*, bool>> after;  // each word's verdict after the change
};

TEST(VerdictCache, AChangeOfTheWordsIsNeverAnsweredFromAnOlderState) {
  static const auto base = [](DictTable& t) {
    for (const char* w : {"walk", "talk", "walked"}) insert_word(t, w, EntryKind::base);
  };
  const Change changes[] = {
      // Adds: the checker's (user, file, ignore-all) and the manager's, which
      // may only add a code to an entry that is there.
      {"user add", base, [](DictTable& t) { add_entry(t, "qqword", EntryKind::user); },
       {{"qqword", true}, {"Qqword", true}, {"QQWORD", true}, {"walk", true}}},
      {"ignore all", base, [](DictTable& t) { add_entry(t, "Qqname", EntryKind::extra); },
       {{"Qqname", true}, {"QQNAME", true}, {"qqname", false}}},
      {"code added", base, [](DictTable& t) { insert_word(t, "talked", EntryKind::base); },
       {{"talked", true}, {"Talked", true}, {"talks", false}}},
      {"stem made a word", [](DictTable& t) { put_bucket(t, {'j', 'o', 'g', 0xE3, 0xFB}); },
       [](DictTable& t) { insert_word(t, "jog", EntryKind::base); }, {{"jog", true}, {"Jog", true}}},
      // Undo: the checker's delete of a word it added, the manager's removals.
      {"undo of an add", [](DictTable& t) { base(t), add_entry(t, "qqword", EntryKind::user); },
       [](DictTable& t) { delete_word(t, "qqword"); }, {{"qqword", false}, {"Qqword", false}, {"walk", true}}},
      {"code removed", base, [](DictTable& t) { remove_word(t, "walked"); },
       {{"walked", false}, {"Walked", false}, {"walk", true}}},
      {"stem removed", base, [](DictTable& t) { remove_word(t, "walk"); },
       {{"walk", false}, {"WALK", false}, {"walked", true}}},
      {"words cleared", [](DictTable& t) { base(t), add_entry(t, "qqword", EntryKind::user); },
       [](DictTable& t) { clear_words(t, WHICH_USER); }, {{"qqword", false}, {"walk", true}}},
      // Merges: user words into the base, entries into their stems, a
      // second base dictionary loaded into the table.
      {"user words merged", [](DictTable& t) { base(t), add_entry(t, "qqword", EntryKind::user); },
       [](DictTable& t) { merge_user_into_base(t); }, {{"qqword", true}, {"walk", true}, {"qqwords", false}}},
      {"entries absorbed", [](DictTable& t) { add_entry(t, "jump", EntryKind::base), add_entry(t, "jumped", EntryKind::base); },
       [](DictTable& t) { optimize(t); }, {{"jump", true}, {"jumped", true}, {"jumps", false}}},
  };
  for (const Change& c : changes) {
    DictTable t{vocabox_profile};
    c.before(t);
    std::vector<bool> first;
    for (auto [w, verdict] : c.after) first.push_back(known(t, w));  // now cached
    c.change(t);
    for (auto [w, verdict] : c.after) EXPECT_EQ(known(t, w), verdict) << c.what << ": " << w;
    // and the verdicts now cached are those of the changed table
    for (auto [w, verdict] : c.after) EXPECT_EQ(known(t, w), verdict) << c.what << ", again: " << w;
  }
}

TEST(VerdictCache, AVerdictKeptOnAnyPageAnswersAgain) {
  // One word for each page of sets, each in a set of its own: the first
  // round looks each up, the second finds every verdict kept.
  DictTable t{kavlin_profile};
  add_entry(t, "qqword", EntryKind::base);
  std::vector<std::string> words;
  std::vector<bool> page_taken(VERDICT_SETS / VERDICT_SETS_A_PAGE);
  for (int i = 0; words.size() < page_taken.size() && i < 1000000; ++i) {
    std::string w = "qq" + std::to_string(i);
    for (char& c : w) c = static_cast<char>(c >= '0' && c <= '9' ? 'a' + (c - '0') : c);
    VerdictKey k;
    ASSERT_TRUE(verdict_key(w.c_str(), w.size(), k));
    if (page_taken[k.set / VERDICT_SETS_A_PAGE]) continue;
    page_taken[k.set / VERDICT_SETS_A_PAGE] = true;
    words.push_back(w);
  }
  ASSERT_EQ(words.size(), page_taken.size());
  words.push_back("qqword");
  for (const std::string& w : words) EXPECT_EQ(known(t, w), w == "qqword") << w;
  const std::uint32_t misses = t.verdict_misses;
  for (const std::string& w : words) EXPECT_EQ(known(t, w), w == "qqword") << w;
  EXPECT_EQ(t.verdict_misses, misses);
}

TEST(VerdictCache, ANewTableInTheMemoryOfAnOldOneStartsWithoutVerdicts) {
  auto t = std::make_unique<DictTable>(kavlin_profile);
  add_entry(*t, "qqword", EntryKind::base);
  ASSERT_TRUE(known(*t, "qqword"));
  const std::uint64_t old_generation = t->generation;
  t.reset();
  t = std::make_unique<DictTable>(kavlin_profile);  // the allocator may well hand out the same block
  EXPECT_NE(t->generation, old_generation);
  EXPECT_FALSE(known(*t, "qqword"));
}

TEST(VerdictCache, LoadingADictionaryForgetsTheVerdicts) {
  TempDir dir;
  {
    DictTable other{kavlin_profile};
    add_entry(other, "qqword", EntryKind::base);
    EXPECT_EQ(message_of(save_base_dictionary(other, dir.file("other.dic").c_str())), "");
  }
  DictTable t{kavlin_profile};
  ASSERT_FALSE(known(t, "qqword"));
  EXPECT_EQ(message_of(load_base_dictionary(t, dir.file("other.dic").c_str())), "");
  EXPECT_TRUE(known(t, "qqword"));
}

TEST(VerdictCache, WordsTooLongToKeepAndPartialPatternsAreLookedUpEveryTime) {
  DictTable t{kavlin_profile};
  const std::string long_word = "counterrevolutionaries";  // 22 letters: the longest kept
  const std::string longer = "counterrevolutionariesx";
  VerdictKey k;
  EXPECT_TRUE(verdict_key(long_word.c_str(), long_word.size(), k));
  EXPECT_FALSE(verdict_key(longer.c_str(), longer.size(), k));
  EXPECT_FALSE(known(t, longer));
  add_entry(t, longer.c_str(), EntryKind::user);
  EXPECT_TRUE(known(t, longer));
  EXPECT_TRUE(known(t, "Counterrevolutionariesx"));
  // A pattern taken from the first bytes only (max below the length) is
  // not the word's own verdict: it is not kept.
  add_entry(t, "Paris", EntryKind::base);
  std::string shouted = "PARIS";
  EXPECT_TRUE(check_word_case(t, shouted.data(), 5));   // all capitals: Paris is one reading
  EXPECT_FALSE(check_word_case(t, shouted.data(), 1));  // read as capitalized: pARIS or PARIS
  EXPECT_TRUE(check_word_case(t, shouted.data(), 5));
}

}  // namespace
