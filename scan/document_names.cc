#include "scan/document_names.h"

#include "base/char_class.h"

namespace {

constexpr std::size_t LONGEST = 41;  // longer words are never looked up

// FNV-1a of the word in lower case, mixed so that its low bits spread; never
// 0, the mark of a free slot.
std::uint64_t hash_of(std::string_view word) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (char c : word) h = (h ^ ascii_lower(static_cast<unsigned char>(c))) * 0x100000001b3ull;
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 32;
  return h ? h : 1;
}

// The slot that holds `h`, or the free one where it would go.
std::size_t slot_of(const std::vector<std::uint64_t>& slots, std::uint64_t h) {
  const std::size_t mask = slots.size() - 1;
  std::size_t i = static_cast<std::size_t>(h) & mask;
  while (slots[i] != 0 && slots[i] != h) i = (i + 1) & mask;
  return i;
}

void grow(DocumentNames& names) {
  std::vector<std::uint64_t> old(names.slots.empty() ? 256 : names.slots.size() * 2, 0);
  old.swap(names.slots);
  for (std::uint64_t h : old)
    if (h) names.slots[slot_of(names.slots, h)] = h;
}

}  // namespace

void DocumentNames::add(std::string_view word) {
  if (word.size() < 2 || word.size() > LONGEST) return;
  if (2 * (count + 1) > slots.size()) grow(*this);
  const std::uint64_t h = hash_of(word);
  std::uint64_t& slot = slots[slot_of(slots, h)];
  if (slot) return;
  slot = h;
  ++count;
  fingerprint += h;
}

bool DocumentNames::has(const char* word, int n) const {
  if (count == 0 || n < 2 || static_cast<std::size_t>(n) > LONGEST) return false;
  const std::uint64_t h = hash_of(std::string_view(word, static_cast<std::size_t>(n)));
  return slots[slot_of(slots, h)] == h;
}

void add_names_of(DocumentNames& names, std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (!is_ascii_letter(c)) {
      ++i;
      continue;
    }
    const std::size_t from = i;
    while (i < bytes.size() && is_ascii_letter(static_cast<unsigned char>(bytes[i]))) ++i;
    // A letter beyond ASCII on either side: the word is another one.
    const bool ascii = (from == 0 || static_cast<unsigned char>(bytes[from - 1]) < 0x80) &&
                       (i == bytes.size() || static_cast<unsigned char>(bytes[i]) < 0x80);
    if (ascii) names.add(bytes.substr(from, i - from));
  }
}
