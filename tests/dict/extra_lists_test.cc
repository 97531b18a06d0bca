// The extra words of the bundled dictionaries hold none of the common
// misspellings codespell knows (Debian's codespell package), as
// tools/scowl_data.py leaves them out when it derives the lists.
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <sys/stat.h>

#include "dict/base_file.h"
#include "dict/case_lookup.h"
#include "test_support.h"

namespace {

const char* const CODESPELL = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt";

// Words codespell takes for misspellings that are English words too, as
// NOT_MISSPELT in tools/scowl_data.py: LSAT is a name, Te tellurium's
// symbol and a name, homogenous the biologists' word (of common descent).
const std::unordered_set<std::string> NOT_MISSPELT = {"LSAT", "Te", "homogenous"};

// Its lines are "misspelling->correction, ...".
std::unordered_set<std::string> misspellings() {
  std::unordered_set<std::string> out;
  std::ifstream in(CODESPELL);
  for (std::string line; std::getline(in, line);)
    if (std::size_t arrow = line.find("->"); arrow != std::string::npos) out.insert(line.substr(0, arrow));
  return out;
}

std::string lowered(std::string w) {
  for (char& c : w)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return w;
}

TEST(ExtraLists, HoldNoMisspellingCodespellKnows) {
  struct stat st;
  if (::stat(CODESPELL, &st) != 0) GTEST_SKIP() << CODESPELL << " is missing (Debian's codespell)";
  const std::unordered_set<std::string> misspelt = misspellings();
  ASSERT_GT(misspelt.size(), 10000u);
  for (const char* list : {"english-extra.cp437", "british-extra.cp437"}) {
    std::ifstream in(std::string(KAVLIN_GOLDEN_DIR) + "/../../data/" + list);
    ASSERT_TRUE(in) << list;
    std::vector<std::string> found;
    int words = 0;
    for (std::string w; std::getline(in, w); ++words)
      if (misspelt.count(lowered(w)) && !NOT_MISSPELT.count(w)) found.push_back(w);
    EXPECT_GT(words, 10000) << list;
    EXPECT_EQ(found, std::vector<std::string>{}) << list;
  }
}

// Prose about TeX writes the names of its formats and engines as words.
TEST(ExtraLists, NameTeXsFormatsAndEngines) {
  ThrowingExit exit_throws;
  DictTable t{kavlin_profile};
  ASSERT_EQ(message_of(load_base_dictionary(t, KAVLIN_TEST_DIC)), "");
  for (std::string w : {"TeX", "LaTeX", "BibTeX", "LuaTeX", "XeTeX", "pdfTeX", "ConTeXt", "AMS", "pdfLaTeX"})
    EXPECT_TRUE(check_word_case(t, w.data(), static_cast<int>(w.size()))) << w;
  std::string wrong = "LaTeXs";
  EXPECT_FALSE(check_word_case(t, wrong.data(), static_cast<int>(wrong.size())));
}

}  // namespace
