#include "base/encoding.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/cp437.h"

namespace {

struct Range {
  char32_t lo, hi;
};

// Letters (and the marks that belong to them) of the scripts a document
// may quote, beyond Latin-1: Latin, IPA, Greek, Cyrillic, Armenian,
// Hebrew, Arabic, the Indic and South-East Asian scripts, Georgian,
// Hangul, Ethiopic, Cherokee, kana and the CJK ideographs. Coarse on
// purpose: a character taken for a letter only keeps its word whole.
constexpr Range LETTERS[] = {
    {0x0100, 0x02C1}, {0x02C6, 0x02D1}, {0x02E0, 0x02E4}, {0x0300, 0x036F}, {0x0370, 0x0373},
    {0x0376, 0x037D}, {0x037F, 0x0386}, {0x0388, 0x0481}, {0x0483, 0x052F}, {0x0531, 0x0587},
    {0x0591, 0x05BD}, {0x05BF, 0x05C7}, {0x05D0, 0x05F2}, {0x0610, 0x061A}, {0x0620, 0x065F},
    {0x066E, 0x06D3}, {0x06D5, 0x06FF}, {0x0710, 0x07F5}, {0x0900, 0x0963}, {0x0966, 0x0DFF},
    {0x0E01, 0x0E3A}, {0x0E40, 0x0E4E}, {0x0E81, 0x0EDF}, {0x0F00, 0x0FFF}, {0x1000, 0x109F},
    {0x10A0, 0x10FF}, {0x1100, 0x135F}, {0x1380, 0x139F}, {0x13A0, 0x13FF}, {0x1401, 0x166C},
    {0x166F, 0x167F}, {0x1780, 0x17D3}, {0x1800, 0x18AF}, {0x1AB0, 0x1AFF}, {0x1D00, 0x1FBC},
    {0x1FBE, 0x1FBE}, {0x1FC2, 0x1FCC}, {0x1FD0, 0x1FDB}, {0x1FE0, 0x1FEC}, {0x1FF2, 0x1FFC},
    {0x20D0, 0x20FF}, {0x2C00, 0x2DFF}, {0x3041, 0x30FF}, {0x3105, 0x31BF}, {0x31F0, 0x31FF},
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xA640, 0xA69F}, {0xA717, 0xA7FF},
    {0xAC00, 0xD7AF}, {0xF900, 0xFAFF}, {0xFB00, 0xFDFF}, {0xFE20, 0xFE2F}, {0xFE70, 0xFEFC},
    {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0xFF66, 0xFFDC}, {0x10000, 0x1EFFF}, {0x20000, 0x3FFFF},
};

constexpr Range MARKS[] = {{0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};

bool in(const Range* begin, const Range* end, char32_t cp) {
  const Range* r = std::upper_bound(begin, end, cp, [](char32_t c, const Range& x) { return c < x.lo; });
  return r != begin && cp <= r[-1].hi;
}

struct Lookalike {
  char32_t cp;
  int byte;
};

// Typography without a code page 437 form, as the byte that looks like it
// (and reads the same to the scanner: a typographic apostrophe inside a
// word is the apostrophe of the word rules), and the characters that take
// no place. Sorted by code point.
constexpr Lookalike LOOKALIKES[] = {
    {0x00A0, ' '},  {0x00AD, -1},   {0x00FF, FOREIGN_LETTER},  // y diaeresis: see FOREIGN_LETTER
    {0x02BC, '\''}, {0x180E, -1},   {0x2002, ' '},  {0x2003, ' '},  {0x2004, ' '},  {0x2005, ' '},
    {0x2006, ' '},  {0x2007, ' '},  {0x2008, ' '},  {0x2009, ' '},  {0x200A, ' '},  {0x200B, ' '},
    {0x200C, -1},   {0x200D, -1},   {0x2010, '-'},  {0x2011, '-'},  {0x2012, '-'},  {0x2013, '-'},
    {0x2014, 0xC4}, {0x2015, 0xC4}, {0x2018, '\''}, {0x2019, '\''}, {0x201A, ','},  {0x201B, '\''},
    {0x201C, '"'},  {0x201D, '"'},  {0x201E, '"'},  {0x201F, '"'},  {0x2022, 0xF9}, {0x2026, '.'},
    {0x202F, ' '},  {0x2032, '\''}, {0x2033, '"'},  {0x2039, '<'},  {0x203A, '>'},  {0x2044, '/'},
    {0x205F, ' '},  {0x2060, -1},   {0x2212, '-'},  {0x3000, ' '},  {0xFEFF, -1},
};

struct Reverse {
  char32_t cp;
  std::uint8_t byte;
};

// Code page 437's characters above 0x7F by code point, for the way in.
struct ReverseTable {
  std::array<Reverse, 128> entries{};
  int count = 0;
  ReverseTable() {
    for (int b = 0x80; b < 0x100; ++b)
      if (b != FOREIGN_LETTER && b != 0xFF) entries[count++] = {CP437_TO_UNICODE[b], static_cast<std::uint8_t>(b)};
    std::sort(entries.begin(), entries.begin() + count, [](const Reverse& a, const Reverse& b) { return a.cp < b.cp; });
  }
  int find(char32_t cp) const {
    auto end = entries.begin() + count;
    auto it = std::lower_bound(entries.begin(), end, cp, [](const Reverse& r, char32_t c) { return r.cp < c; });
    return it != end && it->cp == cp ? it->byte : -1;
  }
};

const ReverseTable& reverse_table() {
  static const ReverseTable table;
  return table;
}

struct Composition {
  char base;
  char32_t mark;
  std::uint8_t letter;
};

// The code page's accented letters as a base letter and a combining mark
// (the decomposed form some systems write).
constexpr Composition COMPOSITIONS[] = {
    {'C', 0x327, 0x80}, {'u', 0x308, 0x81}, {'e', 0x301, 0x82}, {'a', 0x302, 0x83}, {'a', 0x308, 0x84},
    {'a', 0x300, 0x85}, {'a', 0x30A, 0x86}, {'c', 0x327, 0x87}, {'e', 0x302, 0x88}, {'e', 0x308, 0x89},
    {'e', 0x300, 0x8A}, {'i', 0x308, 0x8B}, {'i', 0x302, 0x8C}, {'i', 0x300, 0x8D}, {'A', 0x308, 0x8E},
    {'A', 0x30A, 0x8F}, {'E', 0x301, 0x90}, {'o', 0x302, 0x93}, {'o', 0x308, 0x94}, {'o', 0x300, 0x95},
    {'u', 0x302, 0x96}, {'u', 0x300, 0x97}, {'O', 0x308, 0x99}, {'U', 0x308, 0x9A}, {'a', 0x301, 0xA0},
    {'i', 0x301, 0xA1}, {'o', 0x301, 0xA2}, {'u', 0x301, 0xA3}, {'n', 0x303, 0xA4}, {'N', 0x303, 0xA5},
};

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

bool parse_encoding(std::string_view name, Encoding& out) {
  struct Name {
    const char* text;
    Encoding e;
  };
  static constexpr Name NAMES[] = {{"utf8", Encoding::utf8},     {"utf-8", Encoding::utf8},
                                   {"cp437", Encoding::cp437},   {"latin1", Encoding::latin1},
                                   {"latin-1", Encoding::latin1}, {"iso-8859-1", Encoding::latin1},
                                   {"iso8859-1", Encoding::latin1}, {"ibm437", Encoding::cp437}};
  for (const Name& n : NAMES)
    if (name.size() == std::char_traits<char>::length(n.text) && strncasecmp(name.data(), n.text, name.size()) == 0) {
      out = n.e;
      return true;
    }
  return false;
}

const char* encoding_name(Encoding e) {
  switch (e) {
    case Encoding::utf8: return "utf8";
    case Encoding::latin1: return "latin1";
    default: return "cp437";
  }
}

int utf8_char(const unsigned char* p, std::size_t n, char32_t& cp) {
  unsigned char lead = p[0];
  int len = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
          : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (len == 0 || static_cast<std::size_t>(len) > n) return 0;
  char32_t c = len == 1 ? lead : lead & (0x7F >> len);
  for (int i = 1; i < len; ++i) {
    if (!is_continuation(p[i])) return 0;
    c = c << 6 | (p[i] & 0x3F);
  }
  constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < least[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  cp = c;
  return len;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t character_count(Encoding e, std::string_view bytes) {
  if (e != Encoding::utf8) return bytes.size();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size(), count = 0;
  for (std::size_t i = 0; i < n; ++count) {
    char32_t cp;
    int len = p[i] < 0x80 ? 1 : utf8_char(p + i, n - i, cp);
    i += len ? static_cast<std::size_t>(len) : 1;
  }
  return count;
}

Encoding locale_encoding() {
  const char* name = nullptr;
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* v = std::getenv(var); v && *v) {
      name = v;
      break;
    }
  if (!name) return Encoding::utf8;
  const char* dot = std::strchr(name, '.');
  std::string_view codeset = dot ? std::string_view(dot + 1) : std::string_view();
  codeset = codeset.substr(0, codeset.find('@'));
  auto is = [&codeset](const char* n) { return strncasecmp(codeset.data(), n, codeset.size()) == 0 && !n[codeset.size()]; };
  if (is("iso88591") || is("iso-8859-1") || is("iso885915") || is("iso-8859-15")) return Encoding::latin1;
  if (is("cp437") || is("ibm437")) return Encoding::cp437;
  return Encoding::utf8;
}

std::size_t tally_encoding(EncodingTally& t, const unsigned char* s, std::size_t n, bool last) {
  if (!t.begun) {
    // A block too short to tell a byte order mark waits for the next one.
    if (n < 3 && !last) return 0;
    t.begun = true;
    t.bom = n >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF;
  }
  if (t.bom) return n;
  std::size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      ++i;
      // Plain text goes by eight bytes at a time.
      while (i + 8 <= n) {
        std::uint64_t w;
        std::memcpy(&w, s + i, 8);
        if (w & 0x8080808080808080u) break;
        i += 8;
      }
      continue;
    }
    if (!last && n - i < 4) break;  // a sequence may be cut by the block's end
    char32_t cp;
    int len = utf8_char(s + i, n - i, cp);
    if (len) {
      ++t.valid;
      i += len;
    } else {
      ++t.invalid;
      ++i;
    }
  }
  return i;
}

Encoding decide_encoding(const EncodingTally& t, bool* ascii) {
  if (ascii) *ascii = !t.bom && t.valid == 0 && t.invalid == 0;
  if (t.bom) return Encoding::utf8;
  return t.valid >= 4 * t.invalid ? Encoding::utf8 : Encoding::cp437;
}

Encoding detect_encoding(const unsigned char* s, std::size_t n, bool* ascii) {
  EncodingTally t;
  tally_encoding(t, s, n, true);
  return decide_encoding(t, ascii);
}

int scan_byte(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  const Lookalike* end = std::end(LOOKALIKES);
  const Lookalike* l =
      std::lower_bound(std::begin(LOOKALIKES), end, cp, [](const Lookalike& x, char32_t c) { return x.cp < c; });
  if (l != end && l->cp == cp) return l->byte;
  // The Greek letters code page 437 has (alpha, pi, sigma...) are symbols
  // to the word rules there: read as letters no dictionary holds, they keep
  // a Greek word whole, as its other letters do.
  if (int b = reverse_table().find(cp); b >= 0) return cp >= 0x0370 && cp <= 0x03FF ? FOREIGN_LETTER : b;
  if (cp >= 0xFE00 && cp <= 0xFE0F) return -1;  // variation selectors
  bool latin1_letter = cp >= 0xC0 && cp <= 0xFF && cp != 0xD7 && cp != 0xF7;
  if (latin1_letter || in(std::begin(LETTERS), std::end(LETTERS), cp)) return FOREIGN_LETTER;
  return STAND_IN;
}

bool is_combining_mark(char32_t cp) { return cp >= 0x300 && in(std::begin(MARKS), std::end(MARKS), cp); }

int compose(std::uint8_t base, char32_t mark) {
  for (const Composition& c : COMPOSITIONS)
    if (c.mark == mark && static_cast<std::uint8_t>(c.base) == base) return c.letter;
  return -1;
}

void append_encoded(std::string& out, Encoding e, std::uint8_t c) {
  if (e == Encoding::cp437 || c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  char32_t cp = CP437_TO_UNICODE[c];
  if (e == Encoding::utf8) append_utf8(out, cp);
  else if (cp <= 0xFF) out += static_cast<char>(cp);
}
