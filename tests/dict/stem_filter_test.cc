// The filter of stems before the bucket search: it must never turn a word
// away that the table holds, whatever changed the table since it was made.
#include "dict/stem_filter.h"

#include <random>

#include "dict/base_file.h"
#include "dict/edit.h"
#include "dict/entry.h"
#include "dict/enumerate.h"
#include "dict/optimize.h"
#include "test_support.h"

namespace {

using Words = std::vector<std::string>;

Words all_forms(const DictTable& t) {
  Words out;
  for (const std::uint8_t* b : t.slot)
    if (b) bucket_words(t.profile, b, WHICH_BOTH, out);
  return out;
}

// Every stem the buckets hold passes the filter.
void expect_every_stem_passes(const DictTable& t, const char* when) {
  ASSERT_TRUE(t.stems) << when;
  for (const std::uint8_t* b : t.slot)
    for (int pos = 0; b && b[pos];) {
      if (is_prefix_byte(b[pos])) ++pos;
      int len = stem_rest(b + pos);
      std::string stem(reinterpret_cast<const char*>(b + pos), len);
      EXPECT_TRUE(stem_may_be_in(*t.stems, stem.c_str())) << when << ": " << stem;
      pos += len;
      if (!b[pos]) break;
      pos = skip_codes(b, pos);
    }
}

TEST(StemFilter, EveryWordIsFoundThroughEveryKindOfChange) {
  DictTable t{vocabox_profile};
  for (const char* w : {"lock", "walk", "talk"}) insert_word(t, w, EntryKind::base);
  want_stem_filter(t);
  expect_every_stem_passes(t, "made");
  for (const char* w : {"locked", "unlock", "walking", "jump", "jumped", "jumps"}) insert_word(t, w, EntryKind::base);
  add_entry(t, "qqword", EntryKind::user);  // the manager's own prefixed words are the user's
  add_entry(t, "jogged", EntryKind::base);
  add_entry(t, "jog", EntryKind::base);
  expect_every_stem_passes(t, "after adds");
  optimize(t);  // jogged moves into jog's entry
  remove_word(t, "walk");
  delete_word(t, "qqword");
  expect_every_stem_passes(t, "after absorbing and removing");
  for (const std::string& w : all_forms(t)) EXPECT_TRUE(lookup_word(t, w.c_str())) << w;
  EXPECT_FALSE(lookup_word(t, "qqword"));
}

TEST(StemFilter, StemsOfEveryLengthPass) {
  // Two to forty bytes: stems read in place and stems copied, one round of
  // sixteen bytes and three, and each stem the last of its bucket too.
  DictTable t{kavlin_profile};
  Words words;
  for (int n = 2; n <= 40; ++n) {
    std::string w;
    for (int i = 0; i < n; ++i) w += static_cast<char>('a' + (i * 7 + n) % 26);
    add_entry(t, w.c_str(), EntryKind::base);
    words.push_back(w);
  }
  want_stem_filter(t);
  expect_every_stem_passes(t, "made");
  for (const std::string& w : words) EXPECT_TRUE(lookup_word(t, w.c_str())) << w;
}

TEST(StemFilter, GrowsPastItsRoom) {
  DictTable t{kavlin_profile};
  want_stem_filter(t);
  const std::uint32_t room = t.stems->room;
  Words added;
  for (std::uint32_t i = 0; added.size() <= room; ++i) {
    std::string w = "qq";
    for (std::uint32_t n = i; n; n /= 26) w += static_cast<char>('a' + n % 26);
    add_entry(t, w.c_str(), EntryKind::user);
    added.push_back(w);
  }
  EXPECT_GT(t.stems->room, room);
  expect_every_stem_passes(t, "grown");
  for (const std::string& w : added) EXPECT_TRUE(lookup_word(t, w.c_str())) << w;
}

TEST(StemFilter, EntriesShorterThanTheSizingSupposesStillGetRoomForTwiceThem) {
  // 4,000 stems of two and three letters, three or four bytes an entry: a
  // filter sized by their bytes alone would have to be made again after a
  // few hundred adds, and again and again as a long session adds words.
  DictTable t{vocabox_profile};
  int made = 0;
  for (char a = 'a'; a <= 'z' && made < 4000; ++a)
    for (char b = 'a'; b <= 'z' && made < 4000; ++b)
      for (char c = 'a' - 1; c <= 'z' && made < 4000; ++c, ++made) {
        const char w[] = {a, b, c < 'a' ? '\0' : c, '\0'};
        add_entry(t, w, EntryKind::base);
      }
  want_stem_filter(t);
  EXPECT_EQ(t.stems->stems, 4000u);
  EXPECT_GE(t.stems->room, 2 * t.stems->stems);
  expect_every_stem_passes(t, "made");
}

TEST(StemFilter, TheBundledDictionaryTurnsAwayNearlyAllOtherStrings) {
  DictTable t{kavlin_profile};
  EXPECT_EQ(message_of(load_base_dictionary(t, KAVLIN_TEST_DIC)), "");
  Words forms = all_forms(t);
  want_stem_filter(t);
  for (std::size_t i = 0; i < forms.size(); i += 7) EXPECT_TRUE(lookup_word(t, forms[i].c_str())) << forms[i];
  std::mt19937 random(11);
  int passed = 0, tried = 20000;
  for (int i = 0; i < tried; ++i) {
    std::string s;
    for (int n = 5 + static_cast<int>(random() % 6); n > 0; --n) s += static_cast<char>('a' + random() % 26);
    passed += stem_may_be_in(*t.stems, s.c_str());
  }
  EXPECT_LT(passed, tried / 50);  // under 2 % go on to a bucket
}

}  // namespace
