#include "lsp/positions.h"

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The bytes a lead byte announces; 1 for a byte no sequence begins with.
std::size_t announced(unsigned char c) {
  if (c < 0xC2) return 1;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  return c < 0xF5 ? 4 : 1;
}

std::uint32_t units_of_sequence(PositionEncoding e, std::size_t length) {
  if (e == PositionEncoding::utf8) return static_cast<std::uint32_t>(length);
  return e == PositionEncoding::utf16 && length == 4 ? 2 : 1;
}

}  // namespace

const char* position_encoding_name(PositionEncoding e) {
  switch (e) {
    case PositionEncoding::utf8: return "utf-8";
    case PositionEncoding::utf32: return "utf-32";
    case PositionEncoding::utf16: break;
  }
  return "utf-16";
}

bool parse_position_encoding(std::string_view name, PositionEncoding& e) {
  for (PositionEncoding known : {PositionEncoding::utf8, PositionEncoding::utf16, PositionEncoding::utf32})
    if (name == position_encoding_name(known)) {
      e = known;
      return true;
    }
  return false;
}

std::size_t sequence_length(std::string_view b, std::size_t i) {
  const std::size_t n = announced(static_cast<unsigned char>(b[i]));
  if (n == 1 || i + n > b.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if (!continuation(static_cast<unsigned char>(b[i + k]))) return 1;
  return n;
}

std::uint32_t units_in(PositionEncoding e, std::string_view bytes) {
  if (e == PositionEncoding::utf8) return static_cast<std::uint32_t>(bytes.size());
  std::uint32_t units = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++units, ++i;
      continue;
    }
    const std::size_t n = sequence_length(bytes, i);
    units += units_of_sequence(e, n);
    i += n;
  }
  return units;
}

std::size_t byte_of_units(PositionEncoding e, std::string_view line, std::uint64_t units) {
  std::size_t i = 0;
  std::uint64_t counted = 0;
  while (i < line.size()) {
    const std::size_t n = sequence_length(line, i);
    counted += units_of_sequence(e, n);
    if (counted > units) break;  // the position lies before this character's end
    i += n;
  }
  return i;
}
