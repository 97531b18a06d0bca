#include "dict/base_file.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>

#include "dict/bucket_check.h"
#include "dict/edit.h"
#include "dict/enumerate.h"
#include "dict/stem_filter.h"
#include "run_program.h"
#include "test_support.h"

namespace {

std::string header(unsigned count) {
  return std::string{static_cast<char>(count & 0xFF), static_cast<char>(count >> 8 & 0xFF),
                     static_cast<char>(count >> 16 & 0xFF)};
}

std::string line(const std::string& stem, const std::string& rest = "\xE2") { return stem + rest + "\n"; }

// The end mark the writer puts after the lines: how many and their bytes.
std::string end_mark(const std::string& lines) {
  return "kavlin-dic lines " + std::to_string(std::count(lines.begin(), lines.end(), '\n')) + " bytes " +
         std::to_string(lines.size()) + " end";
}

// A whole file as the writer makes it, whatever the header counts.
std::string whole(unsigned count, const std::string& lines) { return header(count) + lines + end_mark(lines); }

struct BaseFile : testing::Test {
  TempDir dir;
  std::string path = dir.file("base.dic");
  std::unique_ptr<DictTable> t = std::make_unique<DictTable>(kavlin_profile);

  // A fresh table of the program's.
  void use(const Profile& p) { t = std::make_unique<DictTable>(p); }
  std::string load_as(const Profile& p, const std::string& bytes) {
    write_file(path, bytes);
    use(p);
    return message_of(load_base_dictionary(*t, path.c_str()));
  }
  // Loaded for checks on first use (kavlist's listing): what loading says,
  // else what the checks say when every bucket is then used, which is
  // fatal: a lookup has no way to hand a fault back.
  std::string load_late(const Profile& p, const std::string& bytes, bool use_all = true) {
    write_file(path, bytes);
    use(p);
    t->late.wanted = true;
    if (std::string said = message_of(load_base_dictionary(*t, path.c_str())); !said.empty() || !use_all) return said;
    ThrowingExit exit_throws;
    return fatal_message([&] { check_every_bucket(*t); });
  }
};

TEST_F(BaseFile, SaveThenLoadGivesTheSameTable) {
  use(vocabox_profile);
  for (const char* w : {"lock", "locked", "unlock", "unlocked", "walk", "the", "thing"})
    if (!lookup_word(*t, w)) insert_word(*t, w, EntryKind::base);
  insert_word(*t, "mine", EntryKind::user);
  ASSERT_EQ(message_of(save_base_dictionary(*t, path.c_str())), "");
  EXPECT_EQ(t->changed & CHANGED_BASE, 0);
  std::string first = read_file(path);
  EXPECT_EQ(first.substr(0, 3), header(7));

  DictTable back{vocabox_profile};
  ASSERT_EQ(message_of(load_base_dictionary(back, path.c_str())), "");
  EXPECT_EQ(back.base_count, 7u);
  EXPECT_EQ(count_words(back, WHICH_BASE), 7u);
  EXPECT_FALSE(lookup_word(back, "mine"));  // prefixed entries never reach the file
  EXPECT_TRUE(lookup_word(back, "unlocked"));
  ASSERT_EQ(message_of(save_base_dictionary(back, path.c_str())), "");
  EXPECT_EQ(read_file(path), first);
}

TEST_F(BaseFile, SaveKeepsPermissionsAndFollowsLinks) {
  use(vocabox_profile);
  insert_word(*t, "word", EntryKind::base);
  write_file(path, "old");
  ::chmod(path.c_str(), 0640);
  std::string link = dir.file("link.dic");
  ASSERT_EQ(::symlink("base.dic", link.c_str()), 0);
  ASSERT_EQ(message_of(save_base_dictionary(*t, link.c_str())), "");
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(read_file(path), whole(1, line("word")));
}

TEST_F(BaseFile, UnwritableTargetIsRefusedAndLeavesNothingBehind) {
  use(vocabox_profile);
  std::string missing = dir.file("no/such/dir.dic");
  EXPECT_EQ(message_of(save_base_dictionary(*t, missing.c_str())),
            "Can't create \"" + missing + "\".");
}

// A kill at any step of a save leaves the old dictionary or the new one,
// and the next save goes through.
TEST_F(BaseFile, AKillAtEveryStepOfASaveLeavesOneWholeDictionary) {
  use(vocabox_profile);
  insert_word(*t, "word", EntryKind::base);
  const std::string old_bytes = whole(1, line("old")), new_bytes = whole(1, line("word"));
  for (int step = 1;; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    write_file(path, old_bytes);
    bool reached = fault_at_step(step, StepFault::kill, [&] { (void)save_base_dictionary(*t, path.c_str()); });
    std::string now = read_file(path);
    EXPECT_TRUE(now == old_bytes || now == new_bytes) << escaped(now);
    ASSERT_EQ(message_of(save_base_dictionary(*t, path.c_str())), "");
    EXPECT_EQ(read_file(path), new_bytes);
    if (!reached) break;
  }
}

TEST_F(BaseFile, AnEmptyDictionaryIsItsHeaderAndEndMark) {
  EXPECT_EQ(load_as(vocabox_profile, whole(0, "")), "");
  EXPECT_EQ(t->base_count, 0u);
  for (auto* s : t->slot) EXPECT_EQ(s, nullptr);
  EXPECT_EQ(load_as(vocabox_profile, header(0)), "");  // an older writer's
}

// A file cut short anywhere is refused by both readers, whether the writer
// marked its end or (an older one) did not: the lines must be the end
// mark's, or hold the words the header counts. A cut inside the end mark
// leaves every line whole.
TEST_F(BaseFile, EveryCutIsRefused) {
  const std::string lines = line("the", "\xE3\x1D") + line("lock", "\xE5\x16\x1D\x1D\x16\xFC") + line("word");
  const std::string full = whole(7, lines);
  const std::string said = "base dictionary \"" + path + "\" is cut short: ";
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    const std::string part = full.substr(0, cut);
    std::string want = "";
    if (cut < 3) want = said + "it has no header.";
    else if (cut < 3 + lines.size()) want = said.substr(0, said.size() - 2);  // the lines or the words fall short
    for (const Profile* p : {&kavlin_profile, &vocabox_profile}) {
      const std::string got = load_as(*p, part);
      if (want.empty()) EXPECT_EQ(got, "") << cut;
      else EXPECT_TRUE(got.starts_with(want)) << cut << ": " << got;
    }
  }
  EXPECT_EQ(load_as(kavlin_profile, header(7) + lines.substr(0, lines.size() - 6)),
            said + "its lines hold 6 words, its header says 7.");
  EXPECT_EQ(load_as(kavlin_profile, header(7) + lines), "");  // an older writer's, whole
  EXPECT_EQ(load_as(kavlin_profile, header(7) + line("the", "\xE3\x1D") + end_mark(lines)),
            said + "it holds 1 lines, its end says 3.");
}

TEST_F(BaseFile, LastLineWithoutLineFeedIsDropped) {
  EXPECT_EQ(load_as(kavlin_profile, header(1) + line("word") + "other\xE2"), "");
  EXPECT_TRUE(lookup_word(*t, "word"));
  EXPECT_FALSE(lookup_word(*t, "other"));
}

std::string bytes(const char* b, std::size_t n) { return std::string(b, n); }

TEST_F(BaseFile, CorruptFilesAreFatalNamingTheFileAndTheLine) {
  const std::string other = "aszx";  // a stem of ab's slot, so that each case fails for its own fault
  ASSERT_EQ(word_hash(other.c_str()), word_hash("ab"));
  const std::pair<const char*, std::string> cases[] = {
      {"blank line", "\n"},
      {"no marker", "word\n"},
      {"two lines for one slot", line("word") + line("word")},
      {"first stem of one byte", line("a")},
      {"first stem of 41 bytes", line(std::string(41, 'a'))},
      {"zero byte inside a line", line("wo", bytes("\xE2\0x", 3))},
      // Every entry of the line, not only its first stem.
      {"a prefix byte where the marker belongs", line("ab", "\xFF" + std::string(29, '\x27'))},
      {"an empty stem", line("ab", "\xE2\xE3\x27")},
      {"a stem of 100 bytes", line("ab", "\xE2" + std::string(100, 'x') + "\xE3\x15")},
      {"a second stem of one byte", line("ab", "\xE2" "c\xE2")},
      {"a second stem of another slot", line("ab", "\xE2" "cd\xE2")},
      {"a long second stem of another slot", line("ab", "\xE2" + std::string(20, 'c') + "\xE2")},
      {"a prefix byte before an entry", line("ab", "\xE2\xFD" + other + "\xE2")},
      {"an unknown suffix code", line("ab", "\xE3\x05")},
      {"a prefix code with an unknown suffix", line("ab", "\xE3\x1C\x05\xFC")},
      {"0xFC as a code", line("ab", "\xE3\xFC")},
      {"0xFB after another code", line("ab", "\xE4\x15\xFB")},
      {"an entry that stands for no word", line("ab", "\xE3\xFB")},
      {"a suffix-only code after a prefixed one", line("ab", "\xE4\x1C\x15\x16")},
      {"fewer codes than the marker counts", line("ab", "\xE5\x15")},
      {"a final pair without its terminator", line("ab", "\xE3\x1C\x15")},
      {"a terminator after a single code", line("ab", "\xE3\x15\xFC")},
  };
  for (const auto& [what, text] : cases) {
    // A sound line first; the fault lies in the case's last line.
    std::string file = header(2) + line("the") + text;
    int bad = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    std::string at = "base dictionary \"" + path + "\" corrupt at line " + std::to_string(bad) + ".";
    EXPECT_EQ(load_as(kavlin_profile, file), at) << what;
    EXPECT_EQ(load_as(vocabox_profile, file), at) << what;
    EXPECT_EQ(load_late(kavlin_profile, file), at) << what;
  }
  // What the writers make loads: codes of every form in their order, and
  // entries of one slot, the same stem twice among them.
  std::string sound = line("ab", "\xE5\xFB\x15\x1C\x16\xFC" + other + "\xE2" "ab\xE2") +
                      line("lock", "\xE5\x16\x1D\x1D\x16\xFC") + line("the", "\xE3\x1D");
  EXPECT_EQ(load_as(vocabox_profile, whole(9, sound)), "");
  EXPECT_TRUE(lookup_word(*t, "unlocked") && lookup_word(*t, other.c_str()) && lookup_word(*t, "unthe"));
  EXPECT_FALSE(lookup_word(*t, "ab"));  // its first entry says it is no word
}

// Loading for checks on first use places each line by its first stem; a
// damaged line is found when its bucket is first used, by a lookup, by a
// word added to it or by a walk through every bucket, and not before.
TEST_F(BaseFile, ALateCheckedBucketIsCheckedOnItsFirstUse) {
  const std::string the = line("the", "\xE3\x1D"), lock = line("lock", "\xE5\x16\x1D\x1D\x16\xFC");
  const std::string file = whole(9, the + line("ab", "\xE3\x05") + lock);
  const std::string at = "base dictionary \"" + path + "\" corrupt at line 2.";
  ASSERT_EQ(load_late(kavlin_profile, file, false), "");
  EXPECT_EQ(t->late.pending.count(), 3);
  EXPECT_TRUE(lookup_word(*t, "unlocked") && lookup_word(*t, "unthe"));
  EXPECT_FALSE(lookup_word(*t, "zz"));
  EXPECT_EQ(t->late.pending.count(), 1);  // the slots of "ab" and of the empty ones were not looked at
  add_entry(*t, "zz", EntryKind::user);  // a word of another slot
  ThrowingExit exit_throws;
  EXPECT_EQ(fatal_message([&] { lookup_word(*t, "ab"); }), at);

  const std::function<void()> uses[] = {
      [&] { add_entry(*t, "ab", EntryKind::user); },  // its bytes would go on into the new bucket
      [&] { remove_word(*t, "ab"); },
      [&] { count_words(*t, WHICH_BOTH); },
      [&] { want_stem_filter(*t); },
  };
  for (const auto& u : uses) {
    ASSERT_EQ(load_late(kavlin_profile, file, false), "");
    EXPECT_EQ(fatal_message(u), at);
  }
  // A sound file gives the table a full load gives.
  ASSERT_EQ(load_as(kavlin_profile, whole(9, the + lock)), "");
  std::vector<std::string> full;
  for (const std::uint8_t* b : t->slot) full.push_back(b ? reinterpret_cast<const char*>(b) : "");
  ASSERT_EQ(load_late(kavlin_profile, whole(9, the + lock)), "");
  EXPECT_EQ(t->late.pending.count(), 0);
  for (int h = 0; h < NUM_SLOTS; ++h) EXPECT_EQ(t->slot[h] ? reinterpret_cast<const char*>(t->slot[h]) : "", full[h]);
}

// The programs refuse them alike: the message, status 1, and nothing else.
// kavlist checks a bucket when it first looks a word up in it: it lists the
// words before, and a file that never needs the damaged line.
TEST_F(BaseFile, DamagedFilesAreRefusedByThePrograms) {
  const std::string files[] = {
      whole(1, "ab\xff" + std::string(29, '\x27') + "\n"),
      whole(2, "ab\xe2\xe3\x27\n"),
      whole(2, "ab\xe2" + std::string(100, 'x') + "\xe3\x15\n"),
  };
  write_file(dir.file("doc.txt"), "some ab text\n");
  write_file(dir.file("other.txt"), "some text\n");
  for (const std::string& f : files) {
    write_file(path, f);
    const std::string message = "\r\n!*** ERROR ***! base dictionary \"" + path + "\" corrupt at line 1.\r\n\r\n";
    RunResult listed = run_program(DICTOOL_BIN, {"list", path}, dir.path);
    EXPECT_EQ(listed.status, 1);
    EXPECT_EQ(listed.out, "");
    EXPECT_EQ(listed.err, message);
    RunResult looked_up = run_program(DICTOOL_BIN, {"lookup", path, "ab"}, dir.path);
    EXPECT_EQ(looked_up.status, 1);
    EXPECT_EQ(looked_up.err, message);
    RunResult kavlist = run_program(KAVLIST_BIN, {"-bd", path, "doc.txt"}, dir.path);
    EXPECT_EQ(kavlist.status, 1);
    EXPECT_EQ(kavlist.out, "some\n");
    EXPECT_EQ(kavlist.err, message);
    RunResult unneeded = run_program(KAVLIST_BIN, {"-bd", path, "other.txt"}, dir.path);
    EXPECT_EQ(unneeded.status, 0);
    EXPECT_EQ(unneeded.out, "some\ntext\n");
    EXPECT_EQ(unneeded.err, "");
    // The listing of standard input alike
    RunResult piped = run_program(KAVLIST_BIN, {"-l", "-d", path}, dir.path, "some ab text\n");
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.out, "some\n");
    EXPECT_EQ(piped.err, message);
    EXPECT_EQ(run_program(KAVLIST_BIN, {"-l", "-d", path}, dir.path, "some text\n").out, "some\ntext\n");
  }
  EXPECT_EQ(read_file(dir.file("doc.txt")), "some ab text\n");
}

// The bundled dictionary cut anywhere: every program refuses it with the
// message dictool verify gives, before it lists a word.
TEST_F(BaseFile, TheProgramsRefuseACutDictionaryAlike) {
  const std::string full = read_file(KAVLIN_TEST_DIC);
  write_file(dir.file("doc.txt"), "the cat sat on the mat qqzx\n");
  for (std::size_t cut : {std::size_t{0}, std::size_t{3}, full.size() / 7, full.size() / 2, full.size() - 100,
                          full.rfind('\n')}) {
    write_file(path, full.substr(0, cut));
    RunResult verified = run_program(DICTOOL_BIN, {"verify", path}, dir.path);
    EXPECT_EQ(verified.status, 1) << cut;
    EXPECT_NE(verified.err.find("is cut short"), std::string::npos) << cut << ": " << verified.err;
    RunResult listed = run_program(KAVLIST_BIN, {"-bd", path, "doc.txt"}, dir.path);
    EXPECT_EQ(listed.status, 1) << cut;
    EXPECT_EQ(listed.out, "") << cut;
    EXPECT_EQ(listed.err, verified.err) << cut;
    RunResult piped = run_program(KAVLIST_BIN, {"-a", "-d", path}, dir.path, "qqzx\n");
    EXPECT_EQ(piped.status, 1) << cut;
    EXPECT_EQ(piped.err, verified.err) << cut;
  }
  // Every line whole, only the end mark gone: the words the header counts
  // are all there.
  for (std::size_t cut : {full.rfind('\n') + 1, full.size() - 3, full.size()}) {
    write_file(path, full.substr(0, cut));
    EXPECT_EQ(run_program(KAVLIST_BIN, {"-bd", path, "doc.txt"}, dir.path).out, "qqzx\n") << cut;
  }
}

// A stem of n bytes in the slot of "ab": the last three vary over bytes a
// stem may hold, one in each place of the hash's three-byte cycle.
const std::string& stem_of_ab_slot(int n) {
  static std::map<int, std::string> found;
  std::string& s = found[n];
  if (s.empty()) {
    s.assign(n, 'a');
    for (int i = 0; word_hash(s.c_str()) != word_hash("ab"); ++i)
      for (int j = 0, v = i; j < 3 && j < n; ++j, v /= 0xA1) s[n - 1 - j] = static_cast<char>(0x41 + v % 0xA1);
  }
  return s;
}

// The verdict of the line check, or a failure when its two forms differ.
int checked_slot(const std::string& line) {
  std::string padded = line;
  padded.append(CHECK_PAD + 1, '\0');
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(padded.data());
  int slot = sound_base_bucket(bytes, static_cast<int>(line.size()));
  EXPECT_EQ(sound_base_bucket_baseline(bytes, static_cast<int>(line.size())), slot) << escaped(line);
  return slot;
}

// Long lines are checked a block of bytes at a time: entries, codes and
// faults fall on every place around the blocks' edges.
TEST_F(BaseFile, EntriesAcrossTheChecksBlocksLoadAndTheirFaultsAreFound) {
  const std::string pair_entry = "\xE3\x1C\x15\xFC";        // a prefix with a suffix, and its terminator
  const std::string suffixes = "\xE5\x15\x16\x17";          // three suffix-only codes
  const std::string ends_with_fb = "\xE4\xFB\x1C\x16\xFC";  // stands for no word, then a pair
  const std::string then_pair = "\xE5\x15\x16\x1C\x17\xFC";  // suffix-only codes, then a pair
  for (int lead = 0; lead <= 140; ++lead) {
    SCOPED_TRACE("lead " + std::to_string(lead));
    // "ab" and stems of its slot, `lead` bytes after the first entry; one or
    // two bytes left over become codes of "ab"
    std::string l;
    int left = lead;
    while (left >= 3) {
      int n = std::min(left - 1, 30);
      l += stem_of_ab_slot(n) + "\xE2";
      left -= n + 1;
    }
    l = "ab" + std::string(1, static_cast<char>(0xE2 + left)) + std::string(left, '\x15') + l;
    std::string sound = l + stem_of_ab_slot(5) + pair_entry + stem_of_ab_slot(6) + suffixes +
                        stem_of_ab_slot(7) + ends_with_fb + stem_of_ab_slot(8) + then_pair + stem_of_ab_slot(9) + "\xE2";
    ASSERT_EQ(load_as(vocabox_profile, whole(1, sound + "\n")), "") << escaped(sound);
    EXPECT_EQ(checked_slot(sound), word_hash("ab"));
    const std::pair<std::string, std::string> faults[] = {
        {pair_entry, "\xE3\x1C\x05\xFC"},  // an unknown suffix in the pair
        {suffixes, "\xE5\x15\x16\x05"},    // an unknown last code
        {suffixes, "\xE6\x15\x16\x17"},    // one code fewer than counted
        {ends_with_fb, "\xE4\x15\x1C\xFB\xFC"},
        {then_pair, "\xE5\x15\x16\x1C\x05\xFC"},  // an unknown suffix in the pair after them
    };
    for (const auto& [part, damaged] : faults) {
      std::string bad = sound;
      bad.replace(bad.find(part), part.size(), damaged);
      EXPECT_EQ(load_as(vocabox_profile, whole(1, bad + "\n")), "base dictionary \"" + path + "\" corrupt at line 1.")
          << escaped(bad);
      EXPECT_EQ(checked_slot(bad), NO_BUCKET);
    }
    std::string other_slot = sound.substr(0, sound.size() - 10) + "zz\xE2";  // the last stem is of another slot
    ASSERT_NE(word_hash("zz"), word_hash("ab"));
    EXPECT_EQ(load_as(vocabox_profile, whole(1, other_slot + "\n")), "base dictionary \"" + path + "\" corrupt at line 1.");
    EXPECT_EQ(checked_slot(other_slot), NO_BUCKET);
  }
}

// The check compares each stem's slot with the first's without dividing:
// stems whose folds lie below, at and above the first's, in its slot and
// in the slots beside it, at both ends of the slots' range, in both forms
// of the check.
TEST(BucketCheck, AStemLoadsAfterAnotherExactlyWhenBothHashToOneSlot) {
  std::vector<std::string> stems;  // folds across the whole 16 bits
  for (int a = 0x41; a < MARKER; a += 5)
    for (int b = 0x41; b < MARKER; b += 7)
      for (int c = 0x41; c < MARKER; c += 9)
        stems.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
  for (int want : {0, 1, NUM_SLOTS / 2, NUM_SLOTS - 1}) {
    std::vector<std::string> of_slot;  // the first, then stems of its slot with other folds
    std::set<unsigned> folds;
    for (int i = 0; of_slot.size() < 6; ++i) {
      std::string s{static_cast<char>(0x41 + i % 0xA1), static_cast<char>(0x41 + i / 0xA1 % 0xA1),
                    static_cast<char>(0x41 + i / 0xA1 / 0xA1)};
      auto u = reinterpret_cast<const std::uint8_t*>(s.data());
      if (word_hash(s.c_str()) == want && folds.insert(word_fold(u, 3)).second) of_slot.push_back(s);
    }
    const std::string& first = of_slot[0];
    int passed = 0;
    for (const auto* set : {&of_slot, &stems})
      for (const std::string& s : *set) {
        int got = checked_slot(first + "\xE2" + s + "\xE2");
        ASSERT_EQ(got, word_hash(s.c_str()) == want ? want : NO_BUCKET) << escaped(first) << " " << escaped(s);
        passed += got == want;
      }
    EXPECT_GE(passed, 6);
  }
}

TEST_F(BaseFile, LineLengthLimitsDifferBetweenThePrograms) {
  auto of_length = [](int n) {  // entries of one stem, n bytes in all
    std::string l;
    for (int i = 0; i < n / 5; ++i) l += "word\xE2";
    return whole(1, l + "\n");
  };
  EXPECT_EQ(load_as(kavlin_profile, of_length(500)), "");
  EXPECT_EQ(load_as(kavlin_profile, of_length(505)), "base dictionary \"" + path + "\" corrupt at line 1.");
  EXPECT_EQ(load_late(kavlin_profile, of_length(505), false), "base dictionary \"" + path + "\" corrupt at line 1.");
  EXPECT_EQ(load_as(vocabox_profile, of_length(800)), "");
  EXPECT_EQ(load_as(vocabox_profile, of_length(805)),
            "load_Dict(), too long bucket line 1 in \"" + path + "\".");
}

// The manager and kavlin-lsp go on after a refused file: what it placed
// before its damaged line must not stay behind, nor its count.
TEST_F(BaseFile, ARefusedFileLeavesTheTableAsItWas) {
  const std::string the = line("the", "\xE3\x1D"), lock = line("lock", "\xE5\x16\x1D\x1D\x16\xFC");
  ASSERT_EQ(load_as(vocabox_profile, whole(5, the)), "");
  const std::string second = dir.file("second.dic");
  write_file(second, whole(9, lock + line("ab", "\xE3\x05")));
  EXPECT_EQ(message_of(load_base_dictionary(*t, second.c_str())),
            "base dictionary \"" + second + "\" corrupt at line 2.");
  EXPECT_TRUE(lookup_word(*t, "unthe"));
  EXPECT_FALSE(lookup_word(*t, "unlocked"));
  EXPECT_EQ(t->base_count, 5u);
}

TEST_F(BaseFile, MissingFile) {
  std::string missing = dir.file("none.dic");
  EXPECT_EQ(message_of(load_base_dictionary(*t, missing.c_str())), "Can't open \"" + missing + "\".");
  use(vocabox_profile);
  EXPECT_EQ(message_of(load_base_dictionary(*t, missing.c_str())), "\"" + missing + "\" doesn't exist.");
}

TEST_F(BaseFile, HeaderKeepsOnlyTheLow24Bits) {
  use(vocabox_profile);
  t->base_count = 0x1234567;
  ASSERT_EQ(message_of(save_base_dictionary(*t, path.c_str())), "");
  EXPECT_EQ(read_file(path), whole(0x234567, ""));
}

TEST_F(BaseFile, ProgressIsCalledForEveryKilobyteBlock) {
  std::string bytes = header(0);
  std::vector<bool> used(NUM_SLOTS);
  for (int i = 0; bytes.size() < 3000; ++i) {
    std::string w = "w";
    w += std::to_string(i);
    if (used[word_hash(w.c_str())]) continue;
    used[word_hash(w.c_str())] = true;
    bytes += line(w);
  }
  write_file(path, bytes + end_mark(bytes.substr(3)));
  use(kavlin_profile);
  static int blocks;
  blocks = 0;
  ASSERT_EQ(message_of(load_base_dictionary(*t, path.c_str(), [](int b, void*) { EXPECT_EQ(b, blocks++); })), "");
  EXPECT_EQ(blocks, 3);
}

}  // namespace
