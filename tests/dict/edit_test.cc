#include "dict/edit.h"

#include "dict/enumerate.h"
#include "test_support.h"

namespace {

constexpr std::uint16_t P(int prefix, int suffix = 0) { return static_cast<std::uint16_t>(prefix << 8 | suffix); }

Bytes with_stem(const char* stem, Bytes rest) {
  Bytes b;
  for (const char* p = stem; *p; ++p) b.push_back(static_cast<unsigned char>(*p));
  for (unsigned char c : rest) b.push_back(c);
  return b;
}

struct Manager : testing::Test {
  ThrowingExit exit_throws;
  DictTable t{vocabox_profile};
  Bytes slot_of(const char* stem) { return bucket_bytes(t, word_hash(stem)); }
  void code(const char* stem, std::uint16_t c) {
    int h = word_hash(stem);
    ASSERT_TRUE(add_code(t, h, static_cast<int>(std::strlen(stem)), c));
  }
};

TEST_F(Manager, AddCodeKeepsSuffixesFirstAndTerminatesAFinalPair) {
  add_entry(t, "lock", EntryKind::base);
  code("lock", 22);
  EXPECT_EQ(slot_of("lock"), with_stem("lock", {0xE3, 0x16}));
  code("lock", P(29, 22));  // empty prefix group: appended with its terminator
  EXPECT_EQ(slot_of("lock"), with_stem("lock", {0xE4, 0x16, 0x1D, 0x16, 0xFC}));
  code("lock", P(29));  // new prefixed codes go to the front of the group
  EXPECT_EQ(slot_of("lock"), with_stem("lock", {0xE5, 0x16, 0x1D, 0x1D, 0x16, 0xFC}));
  code("lock", 21);  // suffixes go right after the marker
  EXPECT_EQ(slot_of("lock"), with_stem("lock", {0xE6, 0x15, 0x16, 0x1D, 0x1D, 0x16, 0xFC}));
  code("lock", P(28, 21));  // a second pair goes before the first, without terminator
  EXPECT_EQ(slot_of("lock"), with_stem("lock", {0xE7, 0x15, 0x16, 0x1C, 0x15, 0x1D, 0x1D, 0x16, 0xFC}));
  std::vector<std::string> words;
  bucket_words(t.profile, t.slot[word_hash("lock")], WHICH_BOTH, words);
  EXPECT_EQ(words, (std::vector<std::string>{"lock", "locks", "locked", "inlocks", "unlock", "unlocked"}));
}

TEST_F(Manager, AddCodeAfterNotAWordMarker) {
  put_bucket(t, with_stem("walk", {0xE3, 0xFB}));
  code("walk", 22);
  EXPECT_EQ(slot_of("walk"), with_stem("walk", {0xE4, 0xFB, 0x16}));
  code("walk", P(29, 22));
  EXPECT_EQ(slot_of("walk"), with_stem("walk", {0xE5, 0xFB, 0x16, 0x1D, 0x16, 0xFC}));
}

TEST_F(Manager, InsertWordAttachesFormsToTheirStems) {
  for (const char* w : {"lock", "locked", "unlock", "unlocked"}) {
    ASSERT_FALSE(lookup_word(t, w));
    ASSERT_TRUE(insert_word(t, w, EntryKind::base));
  }
  // unlocked came after unlock, so its pair stands first in the prefix group
  EXPECT_EQ(slot_of("lock"), with_stem("lock", {0xE5, 0x16, 0x1D, 0x16, 0x1D}));
  EXPECT_EQ(t.base_count, 4u);
  EXPECT_EQ(t.changed, CHANGED_BASE);
  EXPECT_EQ(count_words(t, WHICH_BASE), 4u);
}

TEST_F(Manager, InsertingTheStemOfANotAWordEntryDropsTheMarker) {
  put_bucket(t, with_stem("walk", {0xE4, 0xFB, 0x16}));
  t.base_count = 1;
  ASSERT_TRUE(insert_word(t, "walk", EntryKind::base));
  EXPECT_EQ(slot_of("walk"), with_stem("walk", {0xE3, 0x16}));
  EXPECT_EQ(count_words(t, WHICH_BASE), 2u);
}

TEST_F(Manager, ATwentySeventhCodeBecomesAnEntryOfItsOwn) {
  Bytes full = with_stem("lock", {0xFC, 21, 23, 24, 25, 26, 27});
  for (unsigned char c = 36; c <= 54; ++c) full.push_back(c);
  full.push_back(0x1C);  // 26 codes, none of them 22
  put_bucket(t, full);
  ASSERT_FALSE(lookup_word(t, "locked"));
  ASSERT_TRUE(insert_word(t, "locked", EntryKind::base));
  EXPECT_EQ(slot_of("lock"), full);
  EXPECT_EQ(slot_of("locked"), with_stem("locked", {0xE2}));
  EXPECT_TRUE(lookup_word(t, "locked"));
}

TEST_F(Manager, InsertRejectsIllegitimateWords) {
  EXPECT_FALSE(insert_word(t, "x2", EntryKind::base));
  EXPECT_FALSE(insert_word(t, "a", EntryKind::user));
  EXPECT_EQ(t.base_count, 0u);
  EXPECT_EQ(t.user_count, 0u);
}

TEST_F(Manager, UserWordsGoInFrontOfBaseEntries) {
  add_entry(t, "word", EntryKind::base);
  ASSERT_TRUE(insert_word(t, "word", EntryKind::user));
  Bytes expected = {0xFD, 'w', 'o', 'r', 'd', 0xE2, 'w', 'o', 'r', 'd', 0xE2};
  EXPECT_EQ(slot_of("word"), expected);
  EXPECT_EQ(t.user_count, 1);
  EXPECT_EQ(t.changed, CHANGED_USER);
}

struct Removal {
  Bytes before;
  const char* word;
  Bytes after;  // empty: the bucket is freed
};

TEST_F(Manager, RemoveWordPairAndTerminatorRules) {
  const Removal cases[] = {
      // the bare stem stops being a word but keeps its codes
      {with_stem("lock", {0xE3, 0x16}), "lock", with_stem("lock", {0xE4, 0xFB, 0x16})},
      // the last real code of a not-a-word entry takes the whole entry with it
      {with_stem("lock", {0xE4, 0xFB, 0x16}), "locked", {}},
      {with_stem("lock", {0xE4, 0xFB, 0x1D, 0x16, 0xFC}), "unlocked", {}},
      // without 0xFB the bare stem stays
      {with_stem("lock", {0xE3, 0x16}), "locked", with_stem("lock", {0xE2})},
      {with_stem("lock", {0xE2}), "lock", {}},
      // final pair removed, previous code a pair: it keeps the terminator
      {with_stem("lock", {0xE4, 0x1C, 0x15, 0x1D, 0x16, 0xFC}), "unlocked", with_stem("lock", {0xE3, 0x1C, 0x15, 0xFC})},
      // final prefix-only code removed after a pair: the pair gets a terminator
      {with_stem("lock", {0xE4, 0x1C, 0x15, 0x1D}), "unlock", with_stem("lock", {0xE3, 0x1C, 0x15, 0xFC})},
      // final pair removed after a prefix-only code: the terminator goes too
      {with_stem("lock", {0xE4, 0x1C, 0x1D, 0x16, 0xFC}), "unlocked", with_stem("lock", {0xE3, 0x1C})},
      // final pair removed after a suffix code
      {with_stem("lock", {0xE4, 0x16, 0x1D, 0x16, 0xFC}), "unlocked", with_stem("lock", {0xE3, 0x16})},
      // a middle code
      {with_stem("lock", {0xE5, 0x16, 0x1D, 0x1D, 0x16, 0xFC}), "unlock", with_stem("lock", {0xE4, 0x16, 0x1D, 0x16, 0xFC})},
  };
  for (const auto& c : cases) {
    DictTable fresh{vocabox_profile};
    put_bucket(fresh, c.before);
    fresh.base_count = 10;
    ASSERT_TRUE(remove_word(fresh, c.word)) << c.word << " from " << hex(c.before);
    EXPECT_EQ(hex(bucket_bytes(fresh, word_hash("lock"))), hex(c.after)) << c.word << " from " << hex(c.before);
    EXPECT_EQ(fresh.slot[word_hash("lock")] == nullptr, c.after.empty());
    EXPECT_EQ(fresh.base_count, 9u);
  }
}

TEST_F(Manager, RemoveUserWordCountsItAsUser) {
  ASSERT_TRUE(insert_word(t, "word", EntryKind::user));
  t.changed = 0;
  ASSERT_TRUE(remove_word(t, "word"));
  EXPECT_EQ(t.user_count, 0);
  EXPECT_EQ(t.changed, CHANGED_USER);
  EXPECT_EQ(t.slot[word_hash("word")], nullptr);
  EXPECT_FALSE(remove_word(t, "word"));
}

TEST_F(Manager, ClearAndCount) {
  add_entry(t, "word", EntryKind::base);
  put_bucket(t, with_stem("lock", {0xE3, 0x16}));
  t.base_count = 3;
  insert_word(t, "word", EntryKind::user);
  insert_word(t, "other", EntryKind::user);
  EXPECT_EQ(count_words(t, WHICH_USER), 2u);
  EXPECT_EQ(count_words(t, WHICH_BOTH), 5u);
  clear_words(t, WHICH_USER);
  EXPECT_EQ(slot_of("word"), with_stem("word", {0xE2}));
  EXPECT_EQ(t.slot[word_hash("other")], nullptr);
  EXPECT_EQ(t.user_count, 0);
  EXPECT_EQ(count_words(t, WHICH_BASE), 3u);
  t.base_count = 4;
  EXPECT_EQ(fatal_message([&] { count_words(t, WHICH_BASE); }), "base dictionary corrupt");
  clear_words(t, WHICH_BASE);
  for (auto* s : t.slot) EXPECT_EQ(s, nullptr);
}

struct Checker : testing::Test {
  ThrowingExit exit_throws;
  DictTable t{kavlin_profile};
};

TEST_F(Checker, DeleteWordTakesBackAPrefixedEntry) {
  add_entry(t, "word", EntryKind::base);
  add_entry(t, "word", EntryKind::file);
  add_entry(t, "other", EntryKind::user);
  EXPECT_EQ(t.file_count, 1);
  ASSERT_TRUE(delete_word(t, "word"));
  EXPECT_EQ(t.file_count, 0);
  EXPECT_EQ(bucket_bytes(t, word_hash("word")), with_stem("word", {0xE2}));
  ASSERT_TRUE(delete_word(t, "other"));
  EXPECT_EQ(t.user_count, 0);
  EXPECT_EQ(t.slot[word_hash("other")], nullptr);
  EXPECT_FALSE(delete_word(t, "other"));
}

TEST_F(Checker, DeleteWordOfABaseEntryIsACorruptDictionary) {
  add_entry(t, "word", EntryKind::base);
  EXPECT_EQ(fatal_message([&] { delete_word(t, "word"); }), "delete_word(), dictionary corrupt?");
}

TEST_F(Checker, TheFiveThousandFirstWordOfAKindIsFatal) {
  char w[16];
  for (int i = 0; i < MAX_USER_WORDS; ++i) {
    std::snprintf(w, sizeof w, "w%d", i);
    add_entry(t, w, EntryKind::user);
  }
  EXPECT_EQ(fatal_message([&] { add_entry(t, "onemore", EntryKind::user); }), "temp.dic overflow");
  EXPECT_FALSE(lookup_word(t, "onemore"));
  for (int i = 0; i < MAX_USER_WORDS; ++i) {
    std::snprintf(w, sizeof w, "f%d", i);
    add_entry(t, w, EntryKind::file);
  }
  EXPECT_EQ(fatal_message([&] { add_entry(t, "onemore", EntryKind::file); }), "file.dic overflow");
}

}  // namespace
