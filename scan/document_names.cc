/*
 * Collects a document's own names as lowercased ASCII words. A scan splits raw bytes into letter
 * runs and adds them to the set that lookups query, under the same length limits.
 */
#include "scan/document_names.h"

#include <functional>

#include "base/char_class.h"

namespace {

constexpr std::size_t LONGEST = 41;  // longer words are never looked up

std::string lowered(std::string_view word) {
  std::string w(word);
  for (char& c : w) c = static_cast<char>(ascii_lower(static_cast<unsigned char>(c)));
  return w;
}

}  // namespace

void DocumentNames::add(std::string_view word) {
  if (word.size() < 2 || word.size() > LONGEST) return;
  auto [it, added] = words.insert(lowered(word));
  // Addition gives the same sum in any order, and the low bit, set each time, makes a new word
  // change it even when its hash is 0. A duplicate adds nothing.
  if (added) fingerprint += std::hash<std::string>{}(*it) | 1;
}

bool DocumentNames::has(const char* word, int n) const {
  if (words.empty() || n < 2 || static_cast<std::size_t>(n) > LONGEST) return false;
  return words.count(lowered(std::string_view(word, static_cast<std::size_t>(n)))) != 0;
}

void add_names_of(DocumentNames& names, std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (!is_ascii_letter(c)) {
      ++i;
      continue;
    }
    // "max_len" gives the runs 0 to 3 and 4 to 7.
    const std::size_t from = i;
    while (i < bytes.size() && is_ascii_letter(static_cast<unsigned char>(bytes[i]))) ++i;
    // A letter beyond ASCII on either side: the word is another one.
    const bool ascii = (from == 0 || static_cast<unsigned char>(bytes[from - 1]) < 0x80) &&
                       (i == bytes.size() || static_cast<unsigned char>(bytes[i]) < 0x80);
    if (ascii) names.add(bytes.substr(from, i - from));
  }
}
