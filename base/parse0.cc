#include "base/parse0.h"

#include "base/white_space.h"

namespace {
constexpr std::size_t MAX_PIECES = 20;
}

std::optional<Fault> parse0(std::string_view line, std::vector<std::string>& pieces) {
  pieces.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (is_white_space(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !is_white_space(line[end])) ++end;
    if (pieces.size() == MAX_PIECES) return Fault{"parse0(), n_pieces>20."};
    pieces.emplace_back(line.substr(i, end - i));
    i = end;
  }
  return std::nullopt;
}
