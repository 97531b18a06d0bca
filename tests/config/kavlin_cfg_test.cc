/*
 * Writes settings files into a temporary folder, has them read under a program's profile, and
 * compares the message that comes back and the filled Config with what is expected. The text
 * mostly starts from thirteen sound entries: with() swaps one, lines() joins them, and load()
 * writes the file and reads it into the shared cfg. The kavlin and vocabox profiles often get the
 * same text, because they differ in which entries they check and in how they word an error. Two
 * tests go through read_kavlin_cfg instead, where the folders and the environment count as well.
 */
#include "config/kavlin_cfg.h"

#include <filesystem>

#include "test_support.h"

namespace {

using Entries = std::vector<std::string>;

// The order is the file's format: an entry is known only by its place. Both profiles accept this
// list, so a test that swaps one entry knows which one caused an error.
const Entries kDefaults = {"AT",  "VGA", "Enh", "10", "*.tex *.txt", "MathIg",      "Bac",
                           "8",   "Num", "pIg", "2",  "english.dic", "user.dic"};

// The end goes after the last entry too; an empty one runs all entries together into a single
// line.
std::string lines(const Entries& entries, const std::string& end = "\n") {
  std::string text;
  for (const auto& e : entries) text += e + end;
  return text;
}

// Counts from 1, as the error messages do, so number must lie in 1 to 13: with(4, "0") replaces
// e[3], the "10".
Entries with(std::size_t number, const std::string& entry) {
  Entries e = kDefaults;
  e[number - 1] = entry;
  return e;
}

struct KavlinCfg : testing::Test {
  TempDir dir;
  // Must stay below dir, since members are initialised in the order they are declared.
  std::string path = dir.file("kavlin.cfg");
  Config cfg;

  // Loads `text` as the program reads it; returns the fatal message or "".
  std::string load(const Profile& p, const std::string& text, const CfgOverrides& ov = {}) {
    write_file(path, text);
    // A fresh Config for each load, so that no value seen afterwards can be left over from an
    // earlier one.
    cfg = Config{};
    return message_of(load_kavlin_cfg(p, path, ov, cfg));
  }
  // The wording under the kavlin profile; vocabox says "line" where this says "entry", though the
  // number still counts entries.
  std::string corrupt_at(int n) const { return "\"" + path + "\" corrupt at entry " + std::to_string(n) + "."; }
};

// Each entry differs from its default, so a setting that was not taken from the file shows up. The
// second load puts the defaults back and checks what the vocabox profile does with them.
TEST_F(KavlinCfg, EveryEntrySetsItsSetting) {
  Entries other = {"XT", "Her", "Lap", "99", "*.dic", "MathNo", "NoB", "16", "NoN", "pNo", "9", "base.dic", "mine.dic"};
  ASSERT_EQ(load(kavlin_profile, lines(other)), "");
  EXPECT_EQ(cfg.KeyboardKind, 1);
  EXPECT_EQ(cfg.VideoCard, 3);
  EXPECT_EQ(cfg.DisplayKind, 3);
  EXPECT_EQ(cfg.explode_delay, 99);
  EXPECT_EQ(cfg.file_patterns, "");  // the checker has no use for the patterns
  EXPECT_FALSE(cfg.scan.math_ignore);
  EXPECT_FALSE(cfg.backup);
  EXPECT_EQ(cfg.tab_width, 16);
  EXPECT_FALSE(cfg.numbering);
  EXPECT_FALSE(cfg.scan.percent_ignore);
  EXPECT_EQ(cfg.scan.min_len, 9);
  EXPECT_EQ(cfg.base_dic_name, "base.dic");
  EXPECT_EQ(cfg.user_dic_name, "mine.dic");

  ASSERT_EQ(load(vocabox_profile, lines(kDefaults)), "");
  EXPECT_EQ(cfg.VideoCard, 0);
  EXPECT_EQ(cfg.file_patterns, "*.tex *.txt");
  EXPECT_EQ(cfg.patterns, (Entries{"*.tex", "*.txt"}));
  EXPECT_TRUE(cfg.scan.math_ignore);
  EXPECT_TRUE(cfg.scan.percent_ignore);
  EXPECT_EQ(cfg.scan.min_len, 2);
}

// One entry put in place of the default at number, counted from 1, and whether each program
// accepts the file then.
struct EntryCase {
  std::size_t number;
  std::string entry;
  bool kavlin_ok, vocabox_ok;
};

// Words are matched by prefix and without regard to case: "ATX" and "at" pass, "A" is too short.
// Numbers have ranges: 99 is accepted as the delay, while "1234", read as 123, is not. For entry
// 11 the manager takes "29" as 2, which passes, and "12" as 1, which is refused just as "1" is.
TEST_F(KavlinCfg, EntriesAreCheckedByEachProgram) {
  const std::vector<EntryCase> cases = {
      {1, "at", true, true},       {1, "ATX", true, true},     {1, "A", false, false},  {1, "BT", false, false},
      {2, "vga", true, true},      {2, "VGAcard", true, true}, {2, "VG", false, false}, {3, "lapTop", true, true},
      {4, "0", true, true},        {4, "150", false, false},   {4, "1234", false, false},  // read as 123
      {4, "0051", true, true},     {4, "x", false, false},     {4, "-1", false, false},
      {6, "Math", false, false},   {6, "mathig", true, true},
      {7, "Back", true, true},     {7, "junk", false, true},   // entries the manager ignores
      {8, "17", false, true},      {8, "0", true, true},       {9, "junk", false, true},
      {10, "pigs", true, true},    {10, "percent", false, false},
      {11, "12", false, false},    {11, "29", false, true},    // the manager reads one digit
      {11, "1", false, false},     {11, "x", false, false},
  };
  for (const auto& c : cases) {
    std::string text = lines(with(c.number, c.entry));
    std::string expected = "\"" + path + "\" corrupt at ";
    EXPECT_EQ(load(kavlin_profile, text), c.kavlin_ok ? "" : expected + "entry " + std::to_string(c.number) + ".")
        << c.number << ": " << c.entry;
    EXPECT_EQ(load(vocabox_profile, text), c.vocabox_ok ? "" : expected + "line " + std::to_string(c.number) + ".")
        << c.number << ": " << c.entry;
  }
}

// The comment and the blank line at the top take no entry number. The name read from the last line
// must come out without the blanks, the comment and the carriage return behind it.
TEST_F(KavlinCfg, CommentsBlankLinesAndLineEnds) {
  std::string text = "% settings\n\n";
  for (const auto& e : kDefaults) text += e + "    % about " + e + "\r\n";
  ASSERT_EQ(load(kavlin_profile, text), "");
  EXPECT_EQ(cfg.user_dic_name, "user.dic");
  EXPECT_EQ(cfg.explode_delay, 10);

  // A number ends at the first character that is no digit, be it a blank or the percent sign of a
  // comment.
  ASSERT_EQ(load(kavlin_profile, lines(with(4, "99 ms"))), "");
  EXPECT_EQ(cfg.explode_delay, 99);
  ASSERT_EQ(load(kavlin_profile, lines(with(4, "7%ms"))), "");
  EXPECT_EQ(cfg.explode_delay, 7);

  // An indented line is no entry: the rest shift up by one.
  EXPECT_EQ(load(kavlin_profile, lines(with(1, "  AT"))), corrupt_at(1));
}

// A file that ends early is reported at the first entry it lacks: twelve entries give 13, an empty
// file gives 1. The joined line of the last check begins with "AT", which passes as entry 1 by its
// prefix, so entry 2 is the one lacking.
TEST_F(KavlinCfg, ThirteenEntriesExactly) {
  Entries twelve(kDefaults.begin(), kDefaults.end() - 1);
  EXPECT_EQ(load(kavlin_profile, lines(twelve)), corrupt_at(13));
  EXPECT_EQ(load(kavlin_profile, ""), corrupt_at(1));
  EXPECT_EQ(load(vocabox_profile, lines(twelve)), "\"" + path + "\" corrupt at line 13.");
  EXPECT_EQ(load(kavlin_profile, lines(kDefaults) + "anything\nat all\n"), "");
  EXPECT_EQ(load(kavlin_profile, lines(kDefaults, "")), corrupt_at(2));  // one line, no line ends
}

// The entry is optional, and of those tried only "Byte" turns ranking off. The last two rows show
// the command line winning, once over the file and once over the default.
TEST_F(KavlinCfg, AFourteenthEntryChoosesTheCandidates) {
  struct Case {
    std::string after;
    CfgOverrides ov;
    bool ranked;
  };
  CfgOverrides rank_off, rank_on;
  rank_off.rank_off = true;
  rank_on.rank_on = true;
  const Case cases[] = {
      {"", {}, true},                     // thirteen entries: ranked
      {"Byte  % byte order\n", {}, false},
      {"rank\n", {}, true},
      {"anything\n", {}, true},           // what older files may hold there is passed over
      {"Byte\n", rank_on, true},         // -rank
      {"", rank_off, false},              // -rank-
  };
  for (const auto& c : cases) {
    ASSERT_EQ(load(kavlin_profile, lines(kDefaults) + c.after, c.ov), "") << c.after;
    EXPECT_EQ(cfg.ranked, c.ranked) << c.after;
  }
}

TEST_F(KavlinCfg, AFifteenthEntryNamesTheFormatOfFilesNamedOtherwise) {
  const std::pair<std::string, Format> cases[] = {
      {"", Format::text},        {"Markdown\n", Format::markdown}, {"XMLish\n", Format::xml},  // a prefix, as of old
      {"man\n", Format::man},    {"Commit\n", Format::commit},     {"C\n", Format::c},
      {"CSS\n", Format::css},    {"python\n", Format::python},     {"rtf\n", Format::text},  // passed over
  };
  // "Rank" fills the fourteenth place so that the tested entry is the fifteenth. Prefix matching
  // has to keep "CSS" apart from "C", with which it also begins.
  for (const auto& [entry, format] : cases) {
    ASSERT_EQ(load(kavlin_profile, lines(kDefaults) + "Rank\n" + entry), "") << entry;
    EXPECT_EQ(cfg.unnamed_format, format) << entry;
  }
}

// In the second check the 80 characters from "AT" on are entry 1 and the "VGA" left over passes as
// entry 2. The file's own "VGA" then lands at entry 3, where a display kind is wanted.
TEST_F(KavlinCfg, LinesAreReadEightyCharactersAtATime) {
  // The 80th character ends the piece; the line end alone is then a blank line.
  EXPECT_EQ(load(kavlin_profile, lines(with(1, "AT" + std::string(78, ' ')))), "");
  // Beyond 80 characters the rest is a further line.
  EXPECT_EQ(load(kavlin_profile, lines(with(1, "AT" + std::string(78, ' ') + "VGA"))), corrupt_at(3));
}

TEST_F(KavlinCfg, CommandLineOverrides) {
  CfgOverrides ov;
  ov.len_given = true;
  ov.min_len = 4;
  // Without the override kavlin refuses "12" here.
  EXPECT_EQ(load(kavlin_profile, lines(with(11, "12")), ov), "");  // entry 11 not examined
  EXPECT_EQ(cfg.scan.min_len, 4);

  struct FlagCase {
    const char* math;
    bool on, off, expected;
  };
  // With neither flag the file decides; with both, on wins.
  for (auto c : {FlagCase{"MathNo", true, false, true}, FlagCase{"MathIg", false, true, false},
                 FlagCase{"MathIg", false, false, true}, FlagCase{"MathNo", true, true, true}}) {
    CfgOverrides flags;
    flags.math_on = flags.percent_on = c.on;
    flags.math_off = flags.percent_off = c.off;
    Entries e = with(6, c.math);
    // Index 9 is entry 10. It is set to agree with the math entry, so one expected value serves
    // both settings. The std::string makes this a comparison of text, not of pointers.
    e[9] = c.math == std::string("MathNo") ? "pNo" : "pIg";
    ASSERT_EQ(load(vocabox_profile, lines(e), flags), "");
    EXPECT_EQ(cfg.scan.math_ignore, c.expected) << c.math << " on " << c.on << " off " << c.off;
    EXPECT_EQ(cfg.scan.percent_ignore, c.expected) << c.math << " on " << c.on << " off " << c.off;
  }

  CfgOverrides names;
  names.bd_given = names.ud_given = true;
  names.bd_name = "big.dic";
  names.ud_name = "own.dic";
  ASSERT_EQ(load(kavlin_profile, lines(kDefaults), names), "");
  EXPECT_EQ(cfg.base_dic_name, "big.dic");
  EXPECT_EQ(cfg.user_dic_name, "own.dic");
}

TEST_F(KavlinCfg, ManagerChecksItsFileNamePatterns) {
  // Blanks between patterns stay in file_patterns, while those before the comment are cut; the
  // split list takes a run of blanks as one separator.
  ASSERT_EQ(load(vocabox_profile, lines(with(5, "*.tex  [a-c]*.txt \t % listing"))), "");
  EXPECT_EQ(cfg.file_patterns, "*.tex  [a-c]*.txt");
  EXPECT_EQ(cfg.patterns, (Entries{"*.tex", "[a-c]*.txt"}));

  std::string bad = lines(with(5, "*.tex [a-]"));
  EXPECT_EQ(load(vocabox_profile, bad), "The expression \"[a-]\" in \"kavlin.cfg\" is illegal.");
  EXPECT_EQ(load(kavlin_profile, bad), "");
  // Twenty-one patterns are one more than allowed, and their 42 characters still fit into one
  // 80-character piece, so the count is what fails.
  std::string many;
  for (int i = 0; i < 21; ++i) many += "a ";
  EXPECT_EQ(load(vocabox_profile, lines(with(5, many))), "parse0(), n_pieces>20.");
}

// Files are added from the last place searched to the first: program folder, home, current folder.
// Each new one must hide those before it. The broken file in the current folder is reported, not
// skipped in favour of the sound one in home.
TEST_F(KavlinCfg, FoundWithTheReadOnlySearch) {
  for (const char* d : {"cwd", "home", "prog"}) std::filesystem::create_directory(dir.file(d));
  // The folder names end in a slash because the file name is appended to them directly.
  Directories dirs{dir.file("prog/"), dir.file("home/"), true};
  InDirectory in(dir.file("cwd"));
  auto read = [&] { return message_of(read_kavlin_cfg(kavlin_profile, dirs, {}, cfg)); };

  EXPECT_EQ(read(), "Can't open \"" + dirs.program_dir + "kavlin.cfg\".");
  write_file(dirs.program_dir + "kavlin.cfg", lines(kDefaults));
  EXPECT_EQ(read(), "");
  write_file(dirs.home_dir + "kavlin.cfg", lines(with(13, "home.dic")));
  EXPECT_EQ(read(), "");
  EXPECT_EQ(cfg.user_dic_name, "home.dic");
  write_file(dir.file("cwd/kavlin.cfg"), "AT\n");
  EXPECT_EQ(read(), "\"kavlin.cfg\" corrupt at entry 2.");
}

// NO_COLOR, set and not empty, makes the display monochrome over the file.
TEST_F(KavlinCfg, NoColorMeansMonochrome) {
  Directories dirs{dir.file("prog/"), dir.file("home/"), false};
  write_file(dir.file("kavlin.cfg"), lines(kDefaults));  // Enh
  InDirectory in(dir.path);
  // A null value stands for the variable being unset. "no" counts like "1": what the value says
  // does not matter.
  const std::pair<const char*, int> cases[] = {{nullptr, 0}, {"", 0}, {"1", 2}, {"no", 2}};
  for (auto [value, kind] : cases) {
    ScopedEnv no_color("NO_COLOR", value);
    cfg = Config{};
    EXPECT_EQ(message_of(read_kavlin_cfg(kavlin_profile, dirs, {}, cfg)), "");
    EXPECT_EQ(cfg.DisplayKind, kind) << (value ? value : "unset");
  }
}

TEST_F(KavlinCfg, ShippedFileIsValidForBothPrograms) {
  // Climbs from this source file through tests/config and tests to the folder that holds data, so
  // moving the test to another depth means changing the number of steps.
  const auto data = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data";
  std::string text = read_file((data / "kavlin.cfg").string());
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(load(vocabox_profile, text), "");
  // Checked right after the vocabox load, since the kavlin load below leaves the patterns empty.
  EXPECT_EQ(cfg.patterns, (Entries{"*.tex", "*.txt", "*.dic"}));
  ASSERT_EQ(load(kavlin_profile, text), "");
  EXPECT_EQ(cfg.explode_delay, 10);
  EXPECT_TRUE(cfg.scan.math_ignore && cfg.backup && cfg.numbering && cfg.scan.percent_ignore);
  EXPECT_EQ(cfg.tab_width, 8);
  EXPECT_EQ(cfg.scan.min_len, 2);
  EXPECT_EQ(cfg.base_dic_name, "english.dic");
  EXPECT_EQ(cfg.user_dic_name, ".kavlin.dic");  // in each user's home, from the build tree as when installed
}

}  // namespace
