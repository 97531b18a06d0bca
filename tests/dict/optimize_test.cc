#include "dict/optimize.h"

#include "dict/edit.h"
#include "dict/enumerate.h"
#include "test_support.h"

namespace {

struct Optimize : testing::Test {
  ThrowingExit exit_throws;
  DictTable t{vocabox_profile};
  void base(const char* stem, Bytes codes = {}) {
    Bytes b(stem, stem + std::strlen(stem));
    b.push_back(static_cast<unsigned char>(0xE2 + codes.size()));
    b.insert(b.end(), codes.begin(), codes.end());
    Bytes old = bucket_bytes(t, word_hash(stem));
    old.insert(old.end(), b.begin(), b.end());
    set_bucket(t, word_hash(stem), old.data(), static_cast<int>(old.size()));
  }
  std::vector<std::string> words() {
    std::vector<std::string> all;
    for (auto* b : t.slot)
      if (b) bucket_words(t.profile, b, WHICH_BASE, all);
    std::sort(all.begin(), all.end());
    return all;
  }
};

TEST_F(Optimize, AbsorbsAPrefixedFormIntoItsStem) {
  base("happy", {45});
  base("unhappy");
  t.base_count = 3;
  auto before = words();
  EXPECT_EQ(optimize(t), 1u);
  EXPECT_EQ(hex(bucket_bytes(t, word_hash("happy"))), hex({'h', 'a', 'p', 'p', 'y', 0xE4, 45, 0x1D}));
  EXPECT_EQ(t.slot[word_hash("unhappy")], nullptr);
  EXPECT_EQ(words(), before);
  EXPECT_EQ(count_words(t, WHICH_BASE), 3u);
  EXPECT_EQ(t.changed, CHANGED_BASE);
}

TEST_F(Optimize, AbsorbedFormsCombineWithTheAnalysisCode) {
  base("pay");
  base("payment", {21});  // payment, payments
  base("careless", {0xFB, 44});  // only carelessly
  base("care");
  t.base_count = 5;
  auto before = words();
  EXPECT_EQ(optimize(t), 2u);
  EXPECT_EQ(words(), before);
  EXPECT_EQ(t.slot[word_hash("payment")], nullptr);
  EXPECT_EQ(t.slot[word_hash("careless")], nullptr);
  EXPECT_EQ(count_words(t, WHICH_BASE), 5u);
}

// Found by fuzzing: the stem was found as a user's word, which took the
// code and the base word was lost to the count.
TEST_F(Optimize, AUsersWordTakesNoForms) {
  insert_word(t, "aers", EntryKind::user);
  base("inaers");
  t.base_count = 1;
  EXPECT_EQ(optimize(t), 0);
  EXPECT_EQ(hex(bucket_bytes(t, word_hash("aers"))), hex({0xFD, 'a', 'e', 'r', 's', 0xE2}));
  EXPECT_EQ(count_words(t, WHICH_BASE), 1u);
}

TEST_F(Optimize, NothingToAbsorbLeavesTheFlagsAlone) {
  base("happy");
  base("payment", {22});  // paymented: ed does not stack on ment
  base("pay");
  t.base_count = 4;
  EXPECT_EQ(optimize(t), 0u);
  EXPECT_EQ(t.changed, 0);
}

TEST_F(Optimize, AStemInTheSameSlotIsNeverAbsorbed) {
  ASSERT_EQ(word_hash("rwmkc"), word_hash("unrwmkc"));
  base("rwmkc");
  base("unrwmkc");
  EXPECT_EQ(optimize(t), 0u);
  EXPECT_EQ(hex(bucket_bytes(t, word_hash("rwmkc"))), hex({'r', 'w', 'm', 'k', 'c', 0xE2, 'u', 'n', 'r', 'w', 'm', 'k', 'c', 0xE2}));
}

TEST_F(Optimize, AbsorptionBeyondNineteenCodesIsSkipped) {
  Bytes codes;
  for (unsigned char c = 36; c <= 54; ++c) codes.push_back(c);  // 19 codes
  base("happy", codes);
  base("unhappy");
  EXPECT_EQ(optimize(t), 0u);
  EXPECT_NE(t.slot[word_hash("unhappy")], nullptr);
}

}  // namespace

namespace {

TEST_F(Optimize, ABucketOfManyEntriesIsOptimizedLikeAnyOther) {
  // A merged word list leaves every word an entry of its own: 60 of them
  // in the slot of "walked", which joins its stem "walk" elsewhere.
  const int slot = word_hash("walked");
  base("walk");
  int placed = 0;
  for (int i = 0; placed < 59; ++i) {
    std::string w = "zz";
    for (int v = i; v; v /= 26) w.push_back(static_cast<char>('a' + v % 26));
    if (word_hash(w.c_str()) != slot) continue;
    base(w.c_str());
    ++placed;
  }
  base("walked");
  t.base_count = 61;
  EXPECT_EQ(optimize(t), 1u);
  EXPECT_EQ(count_words(t, WHICH_BASE), 61u);
  std::vector<std::string> walk;
  bucket_words(t.profile, t.slot[word_hash("walk")], WHICH_BASE, walk);
  EXPECT_EQ(walk, (std::vector<std::string>{"walk", "walked"}));
}

}  // namespace
