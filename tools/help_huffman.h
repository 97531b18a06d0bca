#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A Huffman code over the bytes of a text, its tree laid out as the help
// file stores it.
struct HelpCode {
  std::vector<std::array<std::uint16_t, 2>> nodes;  // node 0 the root; a child below 256 is a leaf
  std::array<std::string, 256> bits;                // each byte's code as '0' and '1'; empty if unused
};

// Deterministic: the same text always gives the same tree. A text of fewer
// than two distinct bytes gets a spare leaf, since the root is an inner node.
HelpCode build_help_code(const std::string& text);
