#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen_grid.h"

// The encodings a document may be in. Everything inside the programs is
// code page 437; documents in UTF-8 or Latin-1 are transcoded as they are
// read, and decided words go back in the document's own encoding.
enum class Encoding : std::uint8_t { cp437, utf8, latin1 };

// "utf8", "cp437" or "latin1" (any case, with or without the hyphen), and
// the names editors pass: "iso-8859-1", "iso8859-1", "ibm437".
bool parse_encoding(std::string_view name, Encoding& out);

// The encoding of the user's locale (LC_ALL, LC_CTYPE, LANG): Latin-1 for
// an ISO-8859-1 or -15 locale, code page 437 for a 437 one, UTF-8 for
// everything else, the C locale included (plain ASCII is UTF-8 too).
Encoding locale_encoding();
const char* encoding_name(Encoding e);

// What the scanner sees for characters without a code page 437 form: a
// letter keeps its word whole (and such a word is never looked up), any
// other character, and every invalid byte, is one non-letter. 0x98 is the
// code page's y with diaeresis, which a transcoded document cannot tell
// apart from the stand-in; the screen shows both stand-ins as a square.
constexpr std::uint8_t FOREIGN_LETTER = FOREIGN_LETTER_CELL;
constexpr std::uint8_t STAND_IN = 0xFE;

// The encoding of an input that begins with `sample`: UTF-8 when it begins
// with a byte order mark, or when its bytes above 0x7F are mostly valid
// UTF-8 (at least four valid sequences for every invalid byte), and also
// when it is plain ASCII (so that letters typed into it go out as UTF-8);
// code page 437 otherwise.
// `ascii`, when given, says whether the sample is plain ASCII.
Encoding detect_encoding(const unsigned char* sample, std::size_t n, bool* ascii = nullptr);

// The same decision over a sample read block by block, so that no more of
// it than a block need be in memory: tally every block in turn, then decide.
struct EncodingTally {
  std::size_t valid = 0, invalid = 0;
  bool begun = false, bom = false;
};

// Tallies the block; returns how many of its bytes were taken: all of them
// when `last`, else all but a sequence that may go on in the next block (at
// most three bytes, to be handed over again in front of it).
std::size_t tally_encoding(EncodingTally& t, const unsigned char* block, std::size_t n, bool last);
Encoding decide_encoding(const EncodingTally& t, bool* ascii = nullptr);

// The UTF-8 character at p (n > 0 bytes there): its length, with its code
// point in `cp`; 0 when the byte at p begins no valid sequence (overlong
// forms, surrogates, beyond U+10FFFF, cut short), which is then one invalid
// byte.
int utf8_char(const unsigned char* p, std::size_t n, char32_t& cp);
void append_utf8(std::string& out, char32_t cp);

// The characters `bytes` hold in the encoding: UTF-8 counts code points,
// each invalid byte as one; the others count bytes.
std::size_t character_count(Encoding e, std::string_view bytes);

// The byte the scanner and the screen see for a character: its code page
// 437 byte (but FOREIGN_LETTER for a Greek letter, which the code page has
// only as a symbol), a lookalike for common typography (quotes, dashes,
// ellipsis, bullet, spaces), FOREIGN_LETTER or STAND_IN. -1 for characters
// that take no place on a line (byte order mark, soft hyphen, joiners,
// variation selectors).
int scan_byte(char32_t cp);

// A combining accent (U+0300 to U+036F and the like).
bool is_combining_mark(char32_t cp);

// The code page 437 letter a base letter and a combining accent make
// together (e and U+0301: 0x82), or -1.
int compose(std::uint8_t base, char32_t mark);

// A code page 437 character as the encoding writes it; `out` gets nothing
// for an encoding that has no form of it (Latin-1 and box drawing).
void append_encoded(std::string& out, Encoding e, std::uint8_t c);
