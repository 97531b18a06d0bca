/*
 * Looks up how common a word is in a sorted table, and reads, checks and builds the file that
 * holds it. load_commonness reads the bytes and passes them to parse_commonness, which keeps them
 * as the table's storage and indexes the words in place. grade_of then searches only among the
 * words that share the first two bytes. Building, checking and searching share one compare
 * function, because the binary search works only if the three agree on the order.
 */
#include "suggest/commonness.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/char_class.h"

namespace {

const char* word_at(const Commonness& c, std::uint32_t off) { return c.bytes.data() + off; }

int compare(const char* a, const char* b) {
  return std::strcmp(a, b);  // strcmp compares bytes as unsigned
}

// Goes from the highest byte down, as the lowest is stored first: bytes 44, 1, 0, 0 give 1 * 256 +
// 44 = 300.
std::uint32_t read_count(const std::vector<char>& b) {
  std::uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = n << 8 | static_cast<unsigned char>(b[COMMONNESS_MAGIC_LEN + i]);
  return n;
}

// Words are ordered by their first two bytes first (a one-byte word by its
// byte and a zero).
unsigned start_of(const char* w) {
  // "cat" gives 99 * 256 + 97 = 25441. The bytes are taken as unsigned, to agree with the order of
  // compare.
  const auto* b = reinterpret_cast<const unsigned char*>(w);
  return b[0] ? b[0] << 8 | b[1] : 0;
}

int find(const Commonness& c, const char* word) {
  // Must come first: a table that was never filled has no by_start entries to index.
  if (c.words.empty()) return -1;
  const unsigned s = start_of(word);
  auto it = std::lower_bound(c.words.begin() + c.by_start[s], c.words.begin() + c.by_start[s + 1], word,
                             [&c](std::uint32_t off, const char* w) { return compare(word_at(c, off), w) < 0; });
  // The search may stop at the end of its range, on a word with another start or past the last
  // word, so the match is confirmed here.
  if (it == c.words.end() || compare(word_at(c, *it), word) != 0) return -1;
  // The grade byte stands right before its word in the file.
  return static_cast<unsigned char>(c.bytes[*it - 1]);
}

}  // namespace

bool parse_commonness(Commonness& c, std::vector<char> bytes, std::string& problem) {
  // Emptied at once and filled only after the last check, so a failure at any point leaves no
  // half-read table.
  c = {};
  const int header = COMMONNESS_MAGIC_LEN + 4;
  if (bytes.size() < static_cast<std::size_t>(header) ||
      std::memcmp(bytes.data(), COMMONNESS_MAGIC, COMMONNESS_MAGIC_LEN) != 0) {
    problem = "not a commonness file";
    return false;
  }
  const std::uint32_t n = read_count(bytes);
  std::vector<std::uint32_t> words;
  // A record takes three bytes at least: a damaged count must not size the table.
  words.reserve(std::min<std::size_t>(n, (bytes.size() - header) / 3));
  std::size_t pos = header;
  while (pos < bytes.size()) {
    const int grade = static_cast<unsigned char>(bytes[pos]);
    const std::size_t start = pos + 1;
    std::size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    const std::size_t len = end - start;
    // Refuses a last record without its line feed, a grade outside 1 to 99, and a word that is
    // empty, over 40 bytes or holds a zero byte, which would end the string early.
    if (end == bytes.size() || grade < 1 || grade >= UNLISTED_GRADE || len < 1 || len > 40 ||
        std::memchr(bytes.data() + start, 0, len)) {
      problem = "word " + std::to_string(words.size() + 1) + " damaged";
      return false;
    }
    bytes[end] = 0;  // each word reads as a string in place
    // Equal neighbours are refused too: the words must strictly ascend.
    if (!words.empty() && compare(bytes.data() + words.back(), bytes.data() + start) >= 0) {
      problem = "word " + std::to_string(words.size() + 1) + " out of order";
      return false;
    }
    words.push_back(static_cast<std::uint32_t>(start));
    pos = end + 1;
  }
  // Catches a file cut off exactly between two records, where each remaining record looks sound.
  if (words.size() != n) {
    problem = std::to_string(n) + " words counted, " + std::to_string(words.size()) + " held";
    return false;
  }
  // The words are held as offsets, not pointers, so they stay valid when the bytes move.
  c.bytes = std::move(bytes);
  c.words = std::move(words);
  c.by_start.assign(65537, 0);
  // Counts each word one slot past its start; the running sum below then makes by_start[s] the
  // number of words with a lower start. With two words in "ca" and one in "do", the range for "ca"
  // is 0 to 2 and for "do" 2 to 3. The 65537th slot closes the range of the highest start.
  for (std::uint32_t off : c.words) ++c.by_start[start_of(c.bytes.data() + off) + 1];
  for (std::size_t i = 1; i < c.by_start.size(); ++i) c.by_start[i] += c.by_start[i - 1];
  return true;
}

bool load_commonness(Commonness& c, const std::string& path, std::string& problem) {
  c = {};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    problem = "cannot be opened";
    return false;
  }
  std::vector<char> bytes;
  char block[1 << 16];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + got);
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
  const bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) {
    problem = "cannot be read";
    return false;
  }
  return parse_commonness(c, std::move(bytes), problem);
}

int grade_of(const Commonness& c, const char* word) {
  // The word as written goes first, so a capitalized entry can have a grade of its own.
  int g = find(c, word);
  if (g >= 0) return g;
  char lower[41];
  int n = 0;
  bool changed = false;
  for (const auto* p = reinterpret_cast<const unsigned char*>(word); *p; ++p) {
    // The table holds no word over 40 bytes, and lower has room for just 40 and the terminator.
    if (n == 40) return UNLISTED_GRADE;
    lower[n++] = static_cast<char>(ascii_lower(*p));
    changed |= is_ascii_upper(*p);
  }
  lower[n] = 0;
  // Without a capital the second search would only repeat the first.
  if (changed && (g = find(c, lower)) >= 0) return g;
  return UNLISTED_GRADE;
}

std::vector<char> build_commonness(std::vector<std::pair<std::string, int>> graded) {
  // Equal words are ordered by grade, so the loop below keeps the lowest and skips the rest.
  std::sort(graded.begin(), graded.end(), [](const auto& a, const auto& b) {
    int d = compare(a.first.c_str(), b.first.c_str());
    return d != 0 ? d < 0 : a.second < b.second;
  });
  std::vector<char> out(COMMONNESS_MAGIC, COMMONNESS_MAGIC + COMMONNESS_MAGIC_LEN);
  // Leaves room for the count, which is known only after duplicates are dropped and is written at
  // the end.
  out.resize(COMMONNESS_MAGIC_LEN + 4);
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < graded.size(); ++i) {
    if (i > 0 && graded[i].first == graded[i - 1].first) continue;
    out.push_back(static_cast<char>(graded[i].second));
    out.insert(out.end(), graded[i].first.begin(), graded[i].first.end());
    out.push_back('\n');
    ++n;
  }
  for (int i = 0; i < 4; ++i) out[COMMONNESS_MAGIC_LEN + i] = static_cast<char>(n >> (8 * i) & 0xFF);
  return out;
}
