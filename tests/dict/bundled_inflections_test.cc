// The bundled dictionaries accept no form that English lacks. Every stem is
// given every code, those its entry holds and those it does not, and both
// spellings wherever a rule chooses between two; a form the dictionary
// knows must be a word of Debian's largest American list
// (wamerican-insane) or of the lists the dictionaries were built from.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <sys/stat.h>

#include "base/line_input.h"
#include "dict/base_file.h"
#include "dict/entry.h"
#include "word/morphology.h"
#include "test_support.h"

namespace {

const char* const INSANE = "/usr/share/dict/american-english-insane";

std::string data_dir() { return std::string(KAVLIN_GOLDEN_DIR) + "/../../data/"; }
std::string build_dir() {
  const std::string dic = KAVLIN_TEST_DIC;
  return dic.substr(0, dic.rfind('/') + 1);
}

// The lines of a word list in code page 437, as dictool reads them: a
// UTF-8 list is transcoded and its words with letters the code page lacks
// are left out.
void add_words(const std::string& path, std::unordered_set<std::string>& words) {
  auto in = std::make_unique<LineInput>();
  ASSERT_TRUE(open_line_input(*in, path.c_str())) << path;
  TextLine line;
  while (read_line(*in, line))
    if (!holds_foreign_letter(in->encoding, line)) words.insert(line.text);
  close_line_input(*in);
}

const std::unordered_set<std::string>& english_words() {
  static const std::unordered_set<std::string> words = [] {
    std::unordered_set<std::string> w;
    add_words(INSANE, w);
    for (const char* list : {"american-english.cp437", "english-extra.cp437", "british-english.cp437",
                             "british-extra.cp437"})
      add_words(data_dir() + list, w);
    return w;
  }();
  return words;
}

struct Stem {
  std::string text;
  std::vector<std::uint16_t> codes;
};

std::vector<Stem> stems_of(const DictTable& t) {
  check_every_bucket(t);
  std::vector<Stem> stems;
  for (const std::uint8_t* b : t.slot) {
    for (int pos = 0; b && b[pos];) {
      Entry e = parse_entry(t.profile, b, pos);
      pos = e.end;
      stems.push_back({std::string(reinterpret_cast<const char*>(b + e.stem), e.marker - e.stem),
                       std::vector<std::uint16_t>(e.codes, e.codes + e.k)});
    }
  }
  return stems;
}

// Every code alone: the suffix codes, and the prefix codes in the high byte.
std::vector<std::uint16_t> single_codes() {
  std::vector<std::uint16_t> codes;
  for (int c = FIRST_CODE; c <= LAST_CODE; ++c) codes.push_back(static_cast<std::uint16_t>(is_prefix_code(c) ? c << 8 : c));
  return codes;
}

// The spellings the rules choose between: s or es, and a final y kept or
// turned into i before every ending that may turn it.
std::vector<std::string> rival_spellings(const std::string& stem) {
  std::vector<std::string> out = {stem + "s", stem + "es", stem + "ed"};
  if (stem.size() > 2 && stem.back() == 'y') {
    const std::string base = stem.substr(0, stem.size() - 1);
    for (const char* ending : {"ies", "ied", "ily", "iness", "ys", "yed", "yly", "yness"}) out.push_back(base + ending);
  }
  return out;
}

struct Verdicts {
  std::vector<std::string> invented;  // known, and no English word
  std::vector<std::string> lost;      // a form the entry holds, not known
};

void judge(DictTable& t, const std::string& form, bool held, Verdicts& v) {
  if (form.size() > 40) return;
  const bool known = lookup_word(t, form.c_str());
  if (known && !english_words().count(form)) v.invented.push_back(form);
  if (held && !known) v.lost.push_back(form);
}

Verdicts every_form(const char* dic) {
  DictTable t(kavlin_profile);
  EXPECT_EQ(message_of(load_base_dictionary(t, (build_dir() + dic).c_str())), "");
  const std::vector<std::uint16_t> singles = single_codes();
  Verdicts v;
  char form[64];
  for (const Stem& s : stems_of(t)) {
    for (std::uint16_t code : s.codes) {
      if (code == NOT_A_WORD) continue;
      compose_word(s.text.c_str(), code, form);
      judge(t, form, true, v);
    }
    for (std::uint16_t code : singles) {
      compose_word(s.text.c_str(), code, form);
      judge(t, form, false, v);
    }
    for (const std::string& rival : rival_spellings(s.text)) judge(t, rival, false, v);
  }
  return v;
}

std::string some(const std::vector<std::string>& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size() && i < 20; ++i) out += words[i] + " ";
  return out;
}

class BundledInflections : public testing::TestWithParam<const char*> {};

TEST_P(BundledInflections, EveryKnownFormIsAnEnglishWord) {
  struct stat st;
  if (::stat(INSANE, &st) != 0) GTEST_SKIP() << INSANE << " is missing (Debian's wamerican-insane)";
  const Verdicts v = every_form(GetParam());
  EXPECT_TRUE(v.invented.empty()) << v.invented.size() << " forms known that are no word: " << some(v.invented);
  EXPECT_TRUE(v.lost.empty()) << v.lost.size() << " forms an entry holds are not found: " << some(v.lost);
}

INSTANTIATE_TEST_SUITE_P(Bundled, BundledInflections, testing::Values("english.dic", "english-gb.dic"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).find("-gb") == std::string::npos ? std::string("American")
                                                                                              : std::string("British");
                         });

}  // namespace
