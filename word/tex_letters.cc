#include "word/tex_letters.h"

#include <array>
#include <cstring>
#include <vector>

#include "base/char_class.h"

namespace {

// Accents written with a symbol may take their letter bare (\"o); those
// named by a letter need braces (\c{c}).
constexpr char SYMBOL_ACCENTS[] = "\"'.=^`~";
constexpr char LETTER_ACCENTS[] = "Hbcdkruv";
bool is_symbol_accent(char c) { return c && std::strchr(SYMBOL_ACCENTS, c); }
bool is_letter_accent(char c) { return c && std::strchr(LETTER_ACCENTS, c); }

// The special letters of one letter (\o, \l, \i ...), and the first letters
// of those of two (\oe, \aa, \ae in either case, \ss).
constexpr char ONE_LETTER_SPECIALS[] = "oOlLij";
constexpr char TWO_LETTER_SPECIALS_BEGIN[] = "oOaAs";
bool is_letter(char c) { return is_ascii_letter(static_cast<unsigned char>(c)); }

struct Accented {
  unsigned char letter;
  char accent, base;
};

constexpr Accented ACCENTED[] = {
    {0x80, 'c', 'C'},  {0x81, '"', 'u'},  {0x82, '\'', 'e'}, {0x83, '^', 'a'},  {0x84, '"', 'a'},
    {0x85, '`', 'a'},  {0x86, 'r', 'a'},  {0x87, 'c', 'c'},  {0x88, '^', 'e'},  {0x89, '"', 'e'},
    {0x8A, '`', 'e'},  {0x8B, '"', 'i'},  {0x8C, '^', 'i'},  {0x8D, '`', 'i'},  {0x8E, '"', 'A'},
    {0x8F, 'r', 'A'},  {0x90, '\'', 'E'}, {0x93, '^', 'o'},  {0x94, '"', 'o'},  {0x95, '`', 'o'},
    {0x96, '^', 'u'},  {0x97, '`', 'u'},  {0x98, '"', 'y'},  {0x99, '"', 'O'},  {0x9A, '"', 'U'},
    {0xA0, '\'', 'a'}, {0xA1, '\'', 'i'}, {0xA2, '\'', 'o'}, {0xA3, '\'', 'u'}, {0xA4, '~', 'n'},
    {0xA5, '~', 'N'},
};

struct Special {
  const char* name;
  unsigned char letter;
};

// Written back in this form; å and Å also come as \r{a} and \r{A}.
constexpr Special SPECIALS[] = {{"ss", 0xE1}, {"aa", 0x86}, {"AA", 0x8F}, {"ae", 0x91}, {"AE", 0x92}};

unsigned char accented_letter(char accent, char base) {
  for (const auto& a : ACCENTED)
    if (a.accent == accent && a.base == base) return a.letter;
  return 0;
}

unsigned char special_letter_of(const char* name) {
  for (const auto& s : SPECIALS)
    if (!std::strcmp(s.name, name)) return s.letter;
  return 0;
}

}  // namespace

int special_letter(const char* p) {
  int n = 0;
  while (n < 3 && is_letter(p[n])) ++n;
  if (n == 2) {
    char a = static_cast<char>(ascii_lower(static_cast<unsigned char>(p[0])));
    char b = static_cast<char>(ascii_lower(static_cast<unsigned char>(p[1])));
    if ((a == 'o' && b == 'e') || (a == 'a' && (b == 'a' || b == 'e')) || (p[0] == 's' && p[1] == 's')) return 2;
  }
  if (n == 1 && std::strchr(ONE_LETTER_SPECIALS, p[0])) return 1;
  return 0;
}

namespace {

// The letter under an accent at p: an ASCII letter (1 byte) or a dotless i
// or j (\i, \j, 2 bytes; braced, the brace must close right after it); 0
// for none.
int accent_base(const char* p, bool braced) {
  if (is_letter(p[0])) return 1;
  if (p[0] == '\\' && (p[1] == 'i' || p[1] == 'j') && (braced ? p[2] == '}' : !is_letter(p[2]))) return 2;
  return 0;
}

struct Parsed {
  TexLetter t;
  char accent = 0;      // 0 for a special letter
  char name[3] = {};    // the letter or letters under the accent, or the special letter's name
  bool braced = false;  // \"{o}, \ss{}
};

// The characters a letter command may begin with after its backslash: \t,
// the accents, and the first letters of the special letters.
const auto MAY_BEGIN_LETTER = [] {
  std::array<bool, 256> t{};
  t['t'] = true;
  for (const char* set : {SYMBOL_ACCENTS, LETTER_ACCENTS, ONE_LETTER_SPECIALS, TWO_LETTER_SPECIALS_BEGIN})
    for (const char* c = set; *c; ++c) t[static_cast<unsigned char>(*c)] = true;
  return t;
}();

Parsed parse(const char* p) {
  Parsed r;
  if (p[0] != '\\' || !MAY_BEGIN_LETTER[static_cast<unsigned char>(p[1])]) return r;
  char a = p[1];
  if (a == 't' && p[2] == '{' && is_letter(p[3]) && is_letter(p[4]) && p[5] == '}') {
    r.t = {6, 2, 0};
    r.accent = 't', r.name[0] = p[3], r.name[1] = p[4], r.braced = true;
    return r;
  }
  if (is_symbol_accent(a) || (is_letter_accent(a) && p[2] == '{')) {
    bool braced = p[2] == '{';
    int at = braced ? 3 : 2;
    int b = accent_base(p + at, braced);
    if (b == 0 || (braced && p[at + b] != '}')) return r;
    char base = b == 1 ? p[at] : p[at + 1];
    r.t = {at + b + (braced ? 1 : 0), 1, accented_letter(a, base)};
    if (!braced && b == 2 && p[at + 2] == '{' && p[at + 3] == '}') r.t.length += 2;  // \"\i{}
    r.accent = a, r.name[0] = base, r.braced = braced;
    return r;
  }
  int n = special_letter(p + 1);
  if (n == 0) return r;
  std::memcpy(r.name, p + 1, n);
  r.t = {1 + n, std::strcmp(r.name, "ss") ? 1 : 2, special_letter_of(r.name)};
  if (p[1 + n] == '{' && p[2 + n] == '}') r.t.length += 2, r.braced = true;
  return r;
}

// A letter command alone in a group: {\"o}, {\ss}; its group length or 0.
int group_at(const char* p, Parsed& parsed) {
  if (p[0] != '{' || p[1] != '\\') return 0;
  parsed = parse(p + 1);
  if (!parsed.t.length || p[1 + parsed.t.length] != '}') return 0;
  return parsed.t.length + 2;
}

// The one spelling of a letter command that code page 437 has no letter for.
void canonical(const Parsed& p, std::string& out) {
  out += '\\';
  if (p.accent) out += p.accent;
  if (p.accent && !is_symbol_accent(p.accent)) {
    out += '{';
    out += p.name;
    out += '}';
  } else {
    out += p.name;
  }
}

enum class Style { bare, braced, group, letters };

// How `word` writes its accented letters: as its first letter command is
// written, or as letters when it has none but has accented letters.
Style style_of(const std::string& word, bool& dotless) {
  const char* w = word.c_str();
  bool letters = false;
  dotless = word.find("\\i") != std::string::npos;
  for (int i = 0; w[i]; ++i) {
    Parsed p;
    if (group_at(w + i, p)) return Style::group;
    if (w[i] == '\\' && (p = parse(w + i)).t.length) return p.braced ? Style::braced : Style::bare;
    if (static_cast<unsigned char>(w[i]) >= 0x80 && is_word_letter(static_cast<unsigned char>(w[i]))) letters = true;
  }
  return letters ? Style::letters : Style::bare;
}

void write_special(const char* name, Style style, bool letter_follows, std::string& out) {
  if (style == Style::group) {
    out += "{\\";
    out += name;
    out += '}';
    return;
  }
  out += '\\';
  out += name;
  if (style == Style::braced || letter_follows) out += "{}";
}

void write_accented(char accent, char base, Style style, bool dotless, std::string& out) {
  std::string under = base == 'i' && dotless ? "\\i" : std::string(1, base);
  std::string command = std::string("\\") + accent;
  bool needs_braces = !is_symbol_accent(accent) || style == Style::braced || (style == Style::bare && under.size() > 1);
  command += needs_braces ? "{" + under + "}" : under;
  out += style == Style::group ? "{" + command + "}" : command;
}

// Where the \- of `original` stand, as offsets into its lookup form.
std::vector<std::size_t> hyphen_points(const std::string& original) {
  std::vector<std::size_t> points;
  for (std::size_t i = original.find("\\-"); i != std::string::npos; i = original.find("\\-", i + 2))
    points.push_back(tex_lookup_form(original.substr(0, i)).size());
  return points;
}

}  // namespace

TexLetter tex_letter_at(const char* p) { return parse(p).t; }

std::string tex_lookup_form(const std::string& word) {
  std::string out;
  const char* w = word.c_str();
  bool after_special = false;  // a special letter's name needs {} before a letter
  for (int i = 0; w[i];) {
    Parsed p;
    int length = 0;
    if (w[i] == '\\' && w[i + 1] == '-') {
      i += 2;
      continue;
    }
    if (w[i] == '{' && w[i + 1] == '}') {
      i += 2;
      continue;
    }
    if ((length = group_at(w + i, p)) || (w[i] == '\\' && (length = (p = parse(w + i)).t.length))) {
      if (p.t.letter) {
        out += static_cast<char>(p.t.letter);
        after_special = false;
      } else {
        canonical(p, out);
        after_special = !p.accent;
      }
      i += length;
      continue;
    }
    if (after_special && is_letter(w[i])) out += "{}";
    after_special = false;
    out += w[i++];
  }
  return out;
}

void tex_lookup_form(const char* word, char* out) {
  std::string form = tex_lookup_form(std::string(word));
  std::memcpy(out, form.c_str(), form.size() + 1);
}

std::string tex_write_back(const std::string& chosen, const std::string& original) {
  bool dotless = false;
  Style style = style_of(original, dotless);
  std::vector<std::size_t> hyphens = hyphen_points(original);
  std::string original_form = tex_lookup_form(original);
  std::string out;
  const char* c = chosen.c_str();
  for (std::size_t i = 0; c[i];) {
    for (std::size_t h : hyphens)
      if (h == i && i > 0 && original_form.compare(0, i, chosen, 0, i) == 0) out += "\\-";
    auto u = static_cast<unsigned char>(c[i]);
    Parsed p;
    if (c[i] == '\\' && (p = parse(c + i)).t.length) {  // already a command
      out.append(c + i, p.t.length);
      i += p.t.length;
      continue;
    }
    ++i;
    if (u < 0x80 || style == Style::letters) {
      out += static_cast<char>(u);
      continue;
    }
    const Special* special = nullptr;
    for (const auto& s : SPECIALS)
      if (s.letter == u) special = &s;
    const Accented* accented = nullptr;
    for (const auto& a : ACCENTED)
      if (a.letter == u) accented = &a;
    if (special)
      write_special(special->name, style, is_letter(c[i]), out);
    else if (accented)
      write_accented(accented->accent, accented->base, style, dotless, out);
    else
      out += static_cast<char>(u);
  }
  return out;
}
