/*
 * Counts the bytes of one text, joins the two lightest trees until a single one is left, then
 * walks that tree from its root to give inner nodes their final numbers and every leaf its path as
 * code. A child at index 0 is reached by bit '0', one at index 1 by bit '1'. Ids from 256 up mean
 * inner nodes both before and after renumbering, but the numbers themselves differ.
 */
#include "tools/help_huffman.h"

#include <functional>
#include <queue>
#include <tuple>

namespace {

// Ids below 256 are leaves, 256 + k the k-th node merged.
struct Merged {
  std::vector<std::array<int, 2>> children;
  int root = 0;
};

Merged merge(const std::string& text) {
  std::array<unsigned long, 256> count{};
  for (unsigned char c : text) ++count[c];
  using Item = std::tuple<unsigned long, int>;  // weight, id (ties go to the smaller id)
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  for (int b = 0; b < 256; ++b)
    if (count[b]) queue.emplace(count[b], b);
  for (int b = 0; queue.size() < 2; ++b)
    if (!count[b]) queue.emplace(0, b);
  Merged m;
  while (queue.size() > 1) {
    auto [w0, a] = queue.top();
    queue.pop();
    auto [w1, b] = queue.top();
    queue.pop();
    m.children.push_back({a, b});
    // The push has already raised children.size(), so the first merge gets 255 + 1 = 256, which
    // stands for children[0].
    queue.emplace(w0 + w1, 255 + static_cast<int>(m.children.size()));
  }
  m.root = std::get<1>(queue.top());
  return m;
}

}  // namespace

// Inner nodes are numbered breadth first, so that the root is node 0.
HelpCode build_help_code(const std::string& text) {
  Merged m = merge(text);
  std::vector<int> order{m.root};
  std::vector<std::string> prefix{""};
  HelpCode code;
  for (std::size_t k = 0; k < order.size(); ++k) {
    std::array<std::uint16_t, 2> node{};
    for (int bit = 0; bit < 2; ++bit) {
      int child = m.children[order[k] - 256][bit];
      std::string path = prefix[k] + static_cast<char>('0' + bit);
      if (child < 256) {
        node[bit] = static_cast<std::uint16_t>(child);
        code.bits[child] = path;
        continue;
      }
      // order.size() before the push is the index the child is about to get: the root's first
      // inner child becomes 256 + 1 = 257.
      node[bit] = static_cast<std::uint16_t>(256 + order.size());
      order.push_back(child);
      prefix.push_back(path);
    }
    code.nodes.push_back(node);
  }
  return code;
}
