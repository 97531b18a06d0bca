#include "base/str2int.h"

#include "base/white_space.h"

namespace {
constexpr int NO_LIMIT = 30000;
constexpr int MAX_MAGNITUDE = 29999;
}  // namespace

int str2int(std::string_view text) { return str2int(text, -1); }

int str2int(std::string_view text, int max_chars) {
  if (max_chars < 0) max_chars = NO_LIMIT;
  std::size_t i = 0;
  while (i < text.size() && is_white_space(text[i])) ++i;
  std::size_t end = i;
  while (end < text.size() && end - i < static_cast<std::size_t>(max_chars) && !is_white_space(text[end])) ++end;
  std::string_view piece = text.substr(i, end - i);

  bool negative = !piece.empty() && piece[0] == '-';
  // Six characters only with a sign; the magnitude test below covers the rest.
  if (piece.size() > 6 || (piece.size() == 6 && !negative)) return BAD_NUMBER;
  std::string_view digits = piece.substr(negative ? 1 : 0);
  if (digits.empty()) return BAD_NUMBER;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return BAD_NUMBER;
    value = value * 10 + (c - '0');
  }
  if (value > MAX_MAGNITUDE) return BAD_NUMBER;
  return negative ? -value : value;
}
