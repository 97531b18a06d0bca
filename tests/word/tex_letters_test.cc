#include "word/tex_letters.h"

#include "test_support.h"
#include "word/legitimacy.h"

namespace {

TEST(TexLetters, SpecialLetterNames) {
  const std::pair<const char*, int> cases[] = {
      {"oe}", 2}, {"OE ", 2}, {"aa", 2}, {"AE{}", 2}, {"ss", 2}, {"SS", 0}, {"o", 1}, {"O}", 1},
      {"l\\", 1}, {"L", 1}, {"i}", 1}, {"aab", 0}, {"ox", 0}, {"s", 0}, {"x", 0}, {"", 0},
  };
  for (auto [text, n] : cases) EXPECT_EQ(special_letter(text), n) << text;
}

TEST(TexLetters, CommandsAndTheLettersTheyStandFor) {
  struct Case {
    const char* text;
    int length, letters;
    unsigned char letter;
  };
  const Case cases[] = {
      {"\\\"odinger", 3, 1, 0x94}, {"\\\"{o}dinger", 5, 1, 0x94}, {"\\'e", 3, 1, 0x82},
      {"\\c{c}", 5, 1, 0x87},      {"\\c c", 0, 0, 0},            {"\\cite", 0, 0, 0},
      {"\\ss", 3, 2, 0xE1},        {"\\ss{}e", 5, 2, 0xE1},       {"\\aa", 3, 1, 0x86},
      {"\\AA", 3, 1, 0x8F},        {"\\r{a}", 5, 1, 0x86},        {"\\~n", 3, 1, 0xA4},
      {"\\\"\\i ve", 4, 1, 0x8B},  {"\\\"{\\i}", 6, 1, 0x8B},     {"\\'\\i{}x", 6, 1, 0xA1},
      {"\\\"\\iota", 0, 0, 0},     {"\\=o", 3, 1, 0},             {"\\v{s}", 5, 1, 0},
      {"\\t{oo}", 6, 2, 0},        {"\\t{o}", 0, 0, 0},           {"\\oe", 3, 1, 0},
      {"\\o", 2, 1, 0},            {"\\aab", 0, 0, 0},            {"\\\"", 0, 0, 0},
      {"\\\"{o", 0, 0, 0},         {"\\-", 0, 0, 0},
  };
  for (const auto& c : cases) {
    TexLetter t = tex_letter_at(c.text);
    EXPECT_EQ(t.length, c.length) << c.text;
    EXPECT_EQ(t.letters, c.letters) << c.text;
    EXPECT_EQ(t.letter, c.letter) << c.text;
  }
}

TEST(TexLetters, LookupFormIsTheSameWordInEveryNotation) {
  const std::pair<const char*, const char*> cases[] = {
      {"Schr\\\"odinger", "Schr\x94" "dinger"},  {"Schr\\\"{o}dinger", "Schr\x94" "dinger"},
      {"Schr{\\\"o}dinger", "Schr\x94" "dinger"}, {"Schr{\\\"{o}}dinger", "Schr\x94" "dinger"},
      {"Schr\x94" "dinger", "Schr\x94" "dinger"},  {"caf\\'e", "caf\x82"},
      {"gro\\ss", "gro\xE1"},                     {"stra\\ss{}e", "stra\xE1" "e"},
      {"stra{\\ss}e", "stra\xE1" "e"},             {"na\\\"{\\i}ve", "na\x8Bve"},
      {"na\\\"\\i{}ve", "na\x8Bve"},               {"fa\\c{c}ade", "fa\x87" "ade"},
      {"hyphen\\-ation", "hyphenation"},          {"co\\-op\\-erate", "cooperate"},
      {"\\AA{}ngstr\\\"om", "\x8Fngstr\x94m"},   {"\\r{A}ngstr\\\"om", "\x8Fngstr\x94m"},
      // Letters code page 437 lacks keep one spelling.
      {"Ko\\v{s}ice", "Ko\\v{s}ice"},             {"{\\v{s}}x", "\\v{s}x"},
      {"\\={o}x", "\\=ox"},                       {"{\\=o}x", "\\=ox"},
      {"\\={\\i}x", "\\=ix"},                     {"man{\\oe}uvre", "man\\oe{}uvre"},
      {"man\\oe{}uvre", "man\\oe{}uvre"},         {"c\\oe\\-ur", "c\\oe{}ur"},
      {"\\t{oo}", "\\t{oo}"},                     {"plain", "plain"},
  };
  for (auto [word, form] : cases) {
    EXPECT_EQ(tex_lookup_form(std::string(word)), form) << word;
    EXPECT_TRUE(is_legitimate(form)) << word;
  }
  char in_place[] = "Schr{\\\"o}dinger";
  tex_lookup_form(in_place, in_place);
  EXPECT_STREQ(in_place, "Schr\x94" "dinger");
}

TEST(TexLetters, WriteBackInTheNotationOfTheOriginal) {
  struct Case {
    const char* chosen;
    const char* original;
    const char* written;
  };
  const Case cases[] = {
      {"Schr\x94" "dinger", "Schr\\\"odingr", "Schr\\\"odinger"},
      {"Schr\x94" "dinger", "Schr\\\"{o}dingr", "Schr\\\"{o}dinger"},
      {"Schr\x94" "dinger", "Schr{\\\"o}dingr", "Schr{\\\"o}dinger"},
      {"Schr\x94" "dinger", "Schr\x94" "dingr", "Schr\x94" "dinger"},  // written as letters
      {"Schr\x94" "dinger", "Schrodinger", "Schr\\\"odinger"},         // bare by default
      {"fa\x87" "ade", "facade", "fa\\c{c}ade"},
      {"fa\x87" "ade", "{\\'e}tude", "fa{\\c{c}}ade"},
      {"stra\xE1" "e", "Stra\\ss", "stra\\ss{}e"},
      {"gro\xE1", "gro\\ss{}", "gro\\ss{}"},
      {"stra\xE1" "e", "{\\ss}", "stra{\\ss}e"},
      {"na\x8Bve", "na\\\"{\\i}v", "na\\\"{\\i}ve"},
      {"na\x8Bve", "na\\\"\\i{}v", "na\\\"{\\i}ve"},
      {"na\x8Bve", "naive", "na\\\"ive"},
      {"hyphenation", "hyphen\\-atoin", "hyphen\\-ation"},
      {"hyphenation", "hyphan\\-ation", "hyphenation"},  // the letters before it differ
      {"Ko\\v{s}ice", "Kosice", "Ko\\v{s}ice"},
  };
  for (const auto& c : cases) EXPECT_EQ(tex_write_back(c.chosen, c.original), c.written) << c.original;
}

}  // namespace
