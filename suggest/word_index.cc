#include "suggest/word_index.h"

#include <algorithm>
#include <numeric>

#include "dict/enumerate.h"
#include "suggest/sound_key.h"
#include "base/char_class.h"

namespace {

constexpr int SOUND_TOP_BITS = 16;

std::uint32_t top_bits(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> (64 - SOUND_TOP_BITS)); }

// The first eight bytes of a string, big-endian: ordering by it orders by
// those bytes, so that a sort compares whole strings only on a tie.
std::uint64_t head_of(const std::string& s) {
  std::uint64_t h = 0;
  for (std::size_t i = 0; i < 8; ++i) h = h << 8 | (i < s.size() ? static_cast<unsigned char>(s[i]) : 0u);
  return h;
}

// Every form of every bucket once, ordered by its lower-case form (then as
// stored), with those lower-case forms.
void every_form(const DictTable& t, std::vector<std::string>& forms, std::vector<std::string>& keys) {
  std::vector<std::string> all;
  for (int h = 0; h < NUM_SLOTS; ++h)
    if (const std::uint8_t* b = checked_bucket(t, h)) bucket_words(t.profile, b, WHICH_BOTH, all);
  std::vector<std::string> folds(all.size());
  struct Order {
    std::uint64_t head;
    std::uint32_t i;
  };
  std::vector<Order> order(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    folds[i] = folded(all[i].c_str());
    order[i] = {head_of(folds[i]), static_cast<std::uint32_t>(i)};
  }
  std::sort(order.begin(), order.end(), [&](const Order& a, const Order& b) {
    if (a.head != b.head) return a.head < b.head;
    const int d = folds[a.i].compare(folds[b.i]);
    return d != 0 ? d < 0 : all[a.i] < all[b.i];
  });
  forms.reserve(all.size());
  keys.reserve(all.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::uint32_t i = order[k].i;
    if (k > 0 && all[i] == forms.back()) continue;
    forms.push_back(std::move(all[i]));
    keys.push_back(std::move(folds[i]));
  }
}

// Lays the trie out breadth first, so that the children of a node are
// neighbours; `keys` are the lower-case forms in order.
void build_trie(WordIndex& x, const std::vector<std::string>& keys) {
  struct Pending {
    std::uint32_t node, lo, hi, depth;
  };
  x.trie.assign(1, TrieNode{});
  x.trie.reserve(keys.size() * 5 / 2);
  std::vector<Pending> queue{{0, 0, static_cast<std::uint32_t>(keys.size()), 0}};
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const Pending p = queue[q];
    std::uint32_t lo = p.lo;
    while (lo < p.hi && keys[lo].size() == p.depth) ++lo;  // a prefix sorts before what continues it
    x.trie[p.node].first_word = p.lo;
    x.trie[p.node].word_count = static_cast<std::uint16_t>(lo - p.lo);
    x.trie[p.node].first_child = static_cast<std::uint32_t>(x.trie.size());
    int children = 0;
    while (lo < p.hi) {
      const auto c = static_cast<unsigned char>(keys[lo][p.depth]);
      std::uint32_t hi = lo;
      while (hi < p.hi && static_cast<unsigned char>(keys[hi][p.depth]) == c) ++hi;
      TrieNode child;
      child.letter = c;
      queue.push_back({static_cast<std::uint32_t>(x.trie.size()), lo, hi, p.depth + 1});
      x.trie.push_back(child);
      ++children;
      lo = hi;
    }
    x.trie[p.node].child_count = static_cast<std::uint8_t>(children);
  }
  // Children lie after their parents: from the last node back, every child
  // is done before its parent.
  for (std::size_t i = x.trie.size(); i-- > 0;) {
    TrieNode& t = x.trie[i];
    int shortest = t.word_count ? 0 : 255, longest = 0;
    for (std::uint32_t k = 0; k < t.child_count; ++k) {
      const TrieNode& c = x.trie[t.first_child + k];
      shortest = std::min(shortest, c.shortest + 1);
      longest = std::min(std::max(longest, c.longest + 1), 255);
    }
    t.shortest = static_cast<std::uint8_t>(shortest);
    t.longest = static_cast<std::uint8_t>(longest);
  }
}

}  // namespace

std::string folded(const char* word) {
  std::string s;
  for (const auto* p = reinterpret_cast<const unsigned char*>(word); *p; ++p) s += static_cast<char>(ascii_lower(*p));
  return s;
}

std::uint64_t sound_hash(const std::string& key) {
  std::uint64_t h = SOUND_HASH_START;
  for (unsigned char c : key) h = sound_hash_step(h, c);
  return h;
}

void build_word_index(WordIndex& x, const DictTable& t, const Commonness& commonness) {
  x = {};
  std::vector<std::string> keys;
  every_form(t, x.forms, keys);
  const auto n = static_cast<std::uint32_t>(x.forms.size());
  x.grade.resize(n);
  x.sounds.resize(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    x.grade[i] = static_cast<std::uint8_t>(grade_of(commonness, x.forms[i].c_str()));
    x.sounds[i] = {sound_hash(sound_key(x.forms[i].c_str())), i};
  }
  build_trie(x, keys);
  std::sort(x.sounds.begin(), x.sounds.end(), [](const SoundEntry& a, const SoundEntry& b) {
    return a.key != b.key ? a.key < b.key : a.form < b.form;
  });
  x.sound_start.assign((1u << SOUND_TOP_BITS) + 1, 0);
  for (const SoundEntry& e : x.sounds) ++x.sound_start[top_bits(e.key) + 1];
  for (std::size_t i = 1; i < x.sound_start.size(); ++i) x.sound_start[i] += x.sound_start[i - 1];
  x.built = true;
}

std::size_t index_bytes(const WordIndex& x) {
  std::size_t b = x.trie.capacity() * sizeof(TrieNode) + x.sounds.capacity() * sizeof(SoundEntry) +
                  x.sound_start.capacity() * sizeof(std::uint32_t) +
                  x.grade.capacity() + x.forms.capacity() * sizeof(std::string);
  for (const auto& f : x.forms)
    if (f.size() > 15) b += f.capacity() + 1;  // beyond what the string holds in itself
  return b;
}

SoundRange forms_sounding(const WordIndex& x, const std::string& key) { return forms_sounding(x, sound_hash(key)); }

SoundRange forms_sounding(const WordIndex& x, std::uint64_t h) {
  const auto first = x.sounds.begin() + x.sound_start[top_bits(h)];
  const auto last = x.sounds.begin() + x.sound_start[top_bits(h) + 1];
  auto lo = std::lower_bound(first, last, h, [](const SoundEntry& e, std::uint64_t k) { return e.key < k; });
  auto hi = std::upper_bound(lo, last, h, [](std::uint64_t k, const SoundEntry& e) { return k < e.key; });
  return {static_cast<std::uint32_t>(lo - x.sounds.begin()), static_cast<std::uint32_t>(hi - x.sounds.begin())};
}
