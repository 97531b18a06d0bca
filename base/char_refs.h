#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The notations of character references a document format knows.
enum class RefSyntax : std::uint8_t { html, xml };

// A character reference at the start of `s` (s[0] == '&'): its length in
// bytes and the code point in `cp`, or 0 when `s` does not begin with one,
// which is then plain text (and `cp` is left alone).
// html: the named references of HTML (each name that stands for a single
// code point) with their ';', and the legacy names HTML also reads without
// ';' (amp, lt, nbsp, eacute, ...): as a browser shows them, those count
// even where letters follow, so "&notin" is the "&not" of "not" and then
// "in". Numeric references 80 to 9F are the Windows-1252 characters old
// pages meant by them (&#146; is U+2019).
// xml: only amp, lt, gt, quot and apos, with ';'.
// Both: decimal &#233; and hexadecimal &#xE9; or &#XE9; with ';'. A number
// of 0, of a surrogate (D800 to DFFF), above 10FFFF, or of more than 7
// digits (hexadecimal: 6) makes no reference. Case matters in names.
std::size_t char_reference(std::string_view s, RefSyntax syntax, char32_t& cp);

// The name HTML writes `cp` with (without & and ;): U+00E9 "eacute",
// U+2019 "rsquo"; "" when HTML names none. Of several names, the one HTML 4
// had ("nbsp", "hellip", "Aring"), else the shortest, lower case first.
std::string_view char_reference_name(char32_t cp);
