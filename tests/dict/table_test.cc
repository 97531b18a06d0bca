#include "dict/table.h"

#include "dict/edit.h"
#include "dict/entry.h"
#include "test_support.h"

namespace {

TEST(WordHash, Examples) {
  EXPECT_EQ(word_hash("ab"), 2643);
  EXPECT_EQ(word_hash("abc"), 3341);
  EXPECT_EQ(word_hash("the"), 153);
  EXPECT_EQ(word_hash("a"), NO_BUCKET);
  EXPECT_EQ(word_hash(""), NO_BUCKET);
  EXPECT_EQ(word_hash(std::string(41, 'x').c_str()), NO_BUCKET);
  EXPECT_NE(word_hash(std::string(40, 'x').c_str()), NO_BUCKET);
  EXPECT_LT(word_hash("\xFF\xFF\xFF\xFF"), NUM_SLOTS);  // bytes are unsigned, shifts 16-bit
}

// lock, locked, unlock, unlocked in one entry.
const Bytes LOCK = {'l', 'o', 'c', 'k', 0xE5, 0x16, 0x1D, 0x1D, 0x16, 0xFC};

TEST(Entry, ExampleBucketDecodes) {
  Bytes b = LOCK;
  b.push_back(0);
  Entry e = parse_entry(kavlin_profile, b.data(), 0);
  EXPECT_EQ(e.k, 3);
  EXPECT_EQ(e.codes[0], 22);
  EXPECT_EQ(e.codes[1], 29 << 8);
  EXPECT_EQ(e.codes[2], 29 << 8 | 22);
  EXPECT_EQ(e.end, 10);
  EXPECT_EQ(skip_entry(kavlin_profile, b.data(), 0), 10);
  EXPECT_EQ(entry_word_count(e), 4);
}

TEST(Entry, DamagedEntryStopsAtTheTerminator) {
  const Bytes b = {'a', 'b', 0xE8, 0x16, 0x1D, 0};  // marker claims 6 codes
  EXPECT_EQ(skip_entry(kavlin_profile, b.data(), 0), 5);
  EXPECT_EQ(parse_entry(kavlin_profile, b.data(), 0).k, 2);
}

struct Lookup : testing::Test {
  ThrowingExit exit_throws;
  DictTable t{kavlin_profile};
  bool found(const char* w) { return lookup_word(t, w); }
};

TEST_F(Lookup, ExampleBucketStandsForItsFourWords) {
  put_bucket(t, LOCK);
  for (const char* w : {"lock", "locked", "unlock", "unlocked"}) EXPECT_TRUE(found(w)) << w;
  for (const char* w : {"locks", "lo", "unlocks", "relock", "Lock"}) EXPECT_FALSE(found(w)) << w;
}

TEST_F(Lookup, ShorterWordDoesNotMatchALongerStem) {
  // Written straight into lock's slot so that both stems share one bucket.
  set_bucket(t, word_hash("lock"), reinterpret_cast<const unsigned char*>("locks\xE2" "lock\xE2"), 11);
  EXPECT_EQ(find_in_bucket(t.profile, "lock", 0, t.slot[word_hash("lock")], SearchMode::lookup), 6);
  set_bucket(t, word_hash("lock"), reinterpret_cast<const unsigned char*>("locks\xE2"), 6);
  EXPECT_EQ(find_in_bucket(t.profile, "lock", 0, t.slot[word_hash("lock")], SearchMode::lookup), NOT_FOUND);
}

TEST_F(Lookup, BareStemMarkedNotAWordIsNotFoundButItsFormsAre) {
  put_bucket(t, {'w', 'a', 'l', 'k', 0xE4, 0xFB, 22});
  EXPECT_FALSE(found("walk"));
  EXPECT_TRUE(found("walked"));
}

TEST_F(Lookup, FirstEntryWithTheStemDecides) {
  put_bucket(t, LOCK);
  add_entry(t, "lock", EntryKind::user);
  EXPECT_TRUE(found("lock"));
  EXPECT_EQ(find_in_bucket(t.profile, "lock", 0, t.slot[word_hash("lock")], SearchMode::lookup), 0);
  EXPECT_FALSE(found("locked"));  // the user entry hides the base entry's forms
}

TEST_F(Lookup, PrefixedEntriesAreSkippedInInsertMode) {
  add_entry(t, "word", EntryKind::user);
  int h = word_hash("word");
  EXPECT_EQ(find_in_bucket(t.profile, "word", 0, t.slot[h], SearchMode::lookup), 0);
  EXPECT_EQ(find_in_bucket(t.profile, "word", 0, t.slot[h], SearchMode::insert), NOT_FOUND);
  add_entry(t, "word", EntryKind::base);
  EXPECT_EQ(find_in_bucket(t.profile, "word", 0, t.slot[h], SearchMode::insert), 6);
}

TEST_F(Lookup, OutOfRangeWordsTouchNoSlot) {
  EXPECT_FALSE(found("a"));
  EXPECT_FALSE(found(std::string(41, 'a').c_str()));
  EXPECT_FALSE(found(""));
}

TEST_F(Lookup, LocateReportsStemAndCode) {
  put_bucket(t, LOCK);
  Location at;
  ASSERT_TRUE(locate_word(t, "unlocked", SearchMode::lookup, at));
  EXPECT_EQ(at.slot, word_hash("lock"));
  EXPECT_STREQ(at.stem, "lock");
  EXPECT_EQ(at.code, 29 << 8 | 22);
  EXPECT_FALSE(locate_word(t, "unlocked", SearchMode::exact, at));
  EXPECT_TRUE(locate_word(t, "lock", SearchMode::exact, at));
}

}  // namespace
