#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How common each word is: the SCOWL level (10 for the commonest words, up
// to 95 for the rarest) that first lists it, and below 10 for the few
// hundred commonest of all (1: the), which the levels leave alike. A word
// no list holds counts as rarer than all.
constexpr int UNLISTED_GRADE = 100;

// The built file: the magic line, a 4-byte word count (little-endian), then
// one record a word in ascending byte order: its grade byte, the word,
// a line feed.
constexpr char COMMONNESS_MAGIC[] = "KAVCMN1\n";
constexpr int COMMONNESS_MAGIC_LEN = 8;

struct Commonness {
  std::vector<char> bytes;           // the file as read
  std::vector<std::uint32_t> words;  // offset of each word in `bytes`, in byte order
  std::vector<std::uint32_t> by_start;  // where the words of each first two bytes begin in `words`
};

// Reads and checks the file; on failure `problem` says what is wrong and
// the table is left empty.
bool load_commonness(Commonness& c, const std::string& path, std::string& problem);

// The same from bytes in memory (what the file holds).
bool parse_commonness(Commonness& c, std::vector<char> bytes, std::string& problem);

// The grade of the word as written, else of its lower-case form.
int grade_of(const Commonness& c, const char* word);

// The file's bytes for (word, grade) pairs in any order; duplicates keep the
// lowest grade.
std::vector<char> build_commonness(std::vector<std::pair<std::string, int>> graded);
