#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dict/table.h"
#include "suggest/commonness.h"

// Every form the dictionary table holds, spelled out once, with what the
// ranking needs of it: a trie over the forms in lower case for the search by
// edit distance, the sound key of each form, and its commonness grade.
struct TrieNode {
  std::uint32_t first_child = 0;
  std::uint32_t first_word = 0;  // the forms that end here are first_word, first_word + 1, ...
  std::uint16_t word_count = 0;  // forms that end here (Paris and paris)
  std::uint8_t child_count = 0;
  std::uint8_t letter = 0;
  // Letters from this node to the end of the shortest and the longest form
  // at or under it: the search leaves a subtree whose lengths cannot come
  // within its edits.
  std::uint8_t shortest = 0, longest = 0;
};

struct SoundEntry {
  std::uint64_t key;  // hash of the sound key
  std::uint32_t form;
};

struct WordIndex {
  std::vector<std::string> forms;   // as stored, ordered by their lower-case form
  std::vector<std::uint8_t> grade;  // of each form
  std::vector<TrieNode> trie;       // node 0 is the root
  std::vector<SoundEntry> sounds;   // every form, ordered by its sound key's hash
  // Where the hashes of each top SOUND_TOP_BITS begin in `sounds`, and the
  // end after the last: a search looks at a handful of entries, not at all.
  std::vector<std::uint32_t> sound_start;
  bool built = false;
};

// The lower-case form used by the trie: ASCII letters lowered, other bytes kept.
std::string folded(const char* word);

// Takes every word of every bucket; `commonness` grades them.
void build_word_index(WordIndex& x, const DictTable& t, const Commonness& commonness);

// Bytes the index holds, for the benchmark.
std::size_t index_bytes(const WordIndex& x);

// FNV-1a over the key's bytes, one step a byte: keys that share a prefix
// share its steps.
constexpr std::uint64_t SOUND_HASH_START = 14695981039346656037ull;
inline std::uint64_t sound_hash_step(std::uint64_t h, unsigned char c) { return (h ^ c) * 1099511628211ull; }
std::uint64_t sound_hash(const std::string& key);

// Forms whose sound key is `key` (its hash, which is as good): a range of sounds.
struct SoundRange {
  std::uint32_t begin = 0, end = 0;
};
SoundRange forms_sounding(const WordIndex& x, const std::string& key);
// The same by the key's hash.
SoundRange forms_sounding(const WordIndex& x, std::uint64_t hash);
