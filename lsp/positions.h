#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What the character of a position counts in a line's UTF-8 bytes: bytes,
// UTF-16 code units (the protocol's default) or whole characters. A byte
// that begins no valid sequence counts as one character.
enum class PositionEncoding : std::uint8_t { utf8, utf16, utf32 };

const char* position_encoding_name(PositionEncoding e);

// The name's encoding; false for a name the server does not speak.
bool parse_position_encoding(std::string_view name, PositionEncoding& e);

// The bytes of the character that begins at `b[i]` (1 for a byte that
// begins no valid sequence).
std::size_t sequence_length(std::string_view b, std::size_t i);

// How many units of `e` the bytes make.
std::uint32_t units_in(PositionEncoding e, std::string_view bytes);

// The byte where `units` units of `e` from the line's start end: at most the
// line's end, and never inside a character.
std::size_t byte_of_units(PositionEncoding e, std::string_view line, std::uint64_t units);

// Columns of byte offsets taken in increasing order along one line, each
// counted on from the one before.
struct ColumnCounter {
  PositionEncoding e;
  std::string_view line;
  std::size_t at = 0;
  std::uint32_t units = 0;
  std::uint32_t column_of(std::size_t byte) {
    if (e == PositionEncoding::utf8) return static_cast<std::uint32_t>(byte);
    if (byte < at) at = 0, units = 0;
    units += units_in(e, line.substr(at, byte - at));
    at = byte;
    return units;
  }
};
