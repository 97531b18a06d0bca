#include "word/morphology.h"

#include <cstring>

#include "base/error.h"

namespace {

bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// The y (or the i that stands for it) at w[i] follows a vowel sound: boys,
// played. The u of qu is no vowel: soliloquies, colloquies.
bool vowel_before_y(const char* w, int i) {
  return i >= 1 && is_vowel(w[i - 1]) && !(w[i - 1] == 'u' && i >= 2 && w[i - 2] == 'q');
}

// Before ly and ness a y after a consonant turns into i (happily), but not
// in a word of one syllable (shyly, dryness), nor after a vowel (coyly).
bool y_turns_before_ly(const char* w, int i) {
  if (vowel_before_y(w, i)) return false;
  for (int k = 0; k < i; ++k)
    if (is_vowel(w[k])) return true;
  return false;
}

constexpr int cstrlen(const char* s) { return *s ? 1 + cstrlen(s + 1) : 0; }

struct Affix {
  const char* text;
  int len;
};

constexpr Affix affix(const char* s) { return {s, cstrlen(s)}; }

constexpr Affix AFFIX[] = {
    affix("in"), affix("un"), affix("im"), affix("ir"), affix("non"), affix("over"), affix("under"),
    affix("super"),  // 28..35
    affix("ment"), affix("ments"), affix("able"), affix("able"), affix("ably"), affix("ably"), affix("less"),
    affix("lessly"), affix("ly"), affix("ness"), affix("ful"), affix("fully"), affix("fulness"), affix("er"),
    affix("ers"), affix("ish"), affix("ible"), affix("or"), affix("ors"),  // 36..54
};

// The affixes are 2 to 7 bytes: compared inline, from the last byte, which
// tells most of them apart at once (a call of memcmp costs more than that).
bool ends_with(const char* w, int t, const char* s, int n) {
  if (t < n) return false;
  for (int i = n - 1; i >= 0; --i)
    if (w[t - n + i] != s[i]) return false;
  return true;
}

bool starts_with(const char* w, const char* s, int n) {
  for (int i = 0; i < n; ++i)
    if (w[i] != s[i]) return false;
  return true;
}

template <int N>
bool ends_with(const char* w, int t, const char (&s)[N]) {
  return ends_with(w, t, s, N - 1);
}

struct Builder {
  const char* word;
  int t;
  Candidates& out;

  // Adds the first `len` bytes of `from`, then `tail`, with `code`.
  void add(const char* from, int len, std::uint16_t code, const char* tail = "") {
    if (out.n >= MaxConj - 1) zerror("disect(), in \"%s\",#coujugates=%d>=MaxConj", word, out.n + 1);
    if (len < 0) len = 0;
    char* stem = out.stems[out.n];
    std::memcpy(stem, from, len);
    std::strcpy(stem + len, tail);
    out.codes[out.n++] = code;
  }
  void add_word(int len, std::uint16_t code, const char* tail = "") { add(word, len, code, tail); }
};

void plural(Builder& b) {
  const char* w = b.word;
  int t = b.t;
  if (w[t - 1] != 's') return;
  char p = w[t - 2];
  if (p == '\'' || p == 's' || p == 'x') return;
  if (p == 'y' && !vowel_before_y(w, t - 2)) return;
  if (p == 'h' && (w[t - 3] == 'c' || w[t - 3] == 's')) return;
  if (t >= 4 && (ends_with(w, t, "ses") || ends_with(w, t, "xes"))) {
    b.add_word(t - 2, 21);
  } else if (t >= 4 && ends_with(w, t, "ies") && !vowel_before_y(w, t - 3)) {
    b.add_word(t - 3, 21, "y");
  } else if (t >= 5 && ends_with(w, t, "hes")) {
    if (w[t - 4] == 's' || w[t - 4] == 'c') b.add_word(t - 2, 21);
  } else {
    b.add_word(t - 1, 21);
  }
}

void past_tense(Builder& b) {
  const char* w = b.word;
  int t = b.t;
  if (!ends_with(w, t, "ed")) return;
  char c = w[t - 3];
  if (c == 'y' && !vowel_before_y(w, t - 3)) return;
  if (t > 4 && !is_vowel(c) && c == w[t - 4]) {
    b.add_word(t - 3, 26);
    return;
  }
  b.add_word(t - 1, 23);
  if (c == 'i' && !vowel_before_y(w, t - 3))
    b.add_word(t - 3, 22, "y");
  else
    b.add_word(t - 2, 22);
}

void participle(Builder& b) {
  const char* w = b.word;
  int t = b.t;
  if (!ends_with(w, t, "ing")) return;
  if (t >= 6 && w[t - 4] == w[t - 5] && !is_vowel(w[t - 4])) {
    b.add_word(t - 4, 27);
    return;
  }
  b.add_word(t - 3, 25, "e");
  b.add_word(t - 3, 24);
}

// The ly or ness at w[n] after a y, kept (coyly, shyness) or turned into i
// (happily), or after an i of the stem's own (gaily: gai, not gay).
void y_before_ly(Builder& b, int n, int s) {
  const char* w = b.word;
  bool turns = y_turns_before_ly(w, n - 1);
  if (w[n - 1] == 'i' && turns)
    b.add_word(n - 1, s, "y");
  else if (w[n - 1] == 'i' || !turns)
    b.add_word(n, s);
}

void table_suffixes(Builder& b) {
  const char* w = b.word;
  int t = b.t;
  switch (w[t - 1]) {  // every table suffix ends in one of these
    case 't': case 's': case 'e': case 'y': case 'l': case 'r': case 'h': break;
    default: return;
  }
  for (int s = 36; s <= 54; ++s) {
    const char* suffix = AFFIX[s - 28].text;
    int n = t - AFFIX[s - 28].len;
    if (!ends_with(w, t, suffix, AFFIX[s - 28].len)) continue;
    if (s == 39 || s == 41)
      b.add_word(n, s, "e");
    else if ((s == 44 || s == 45) && n > 0 && (w[n - 1] == 'y' || w[n - 1] == 'i'))
      y_before_ly(b, n, s);
    else
      b.add_word(n, s);
  }
}

void ion_nouns(Builder& b) {
  const char* w = b.word;
  int t = b.t;
  if (t < 6 || !ends_with(w, t, "ion")) return;
  char c = w[t - 4];
  if (c == 't') {
    if (t >= 8 && ends_with(w, t, "zation")) {
      b.add_word(t - 5, 58, "e");
    } else {
      b.add_word(t - 3, 55);
      b.add_word(t - 3, 56, "e");
    }
  } else if (c == 's') {
    b.add_word(t - 4, 57, "t");
  }
}

// Later candidates were computed on the whole word: give each a prefixed twin.
void prefix_combinations(Builder& b, int prefixes) {
  Candidates& c = b.out;
  int suffixed = c.n;
  if (prefixes == 0 || suffixed == prefixes) return;
  int p1 = prefix_of(c.codes[0]);
  bool un_under = prefixes == 2 && p1 == 29 && prefix_of(c.codes[1]) == 34;
  for (int i = prefixes; i < suffixed; ++i) {
    const char* s = c.stems[i];
    int len = static_cast<int>(std::strlen(s));
    int x = suffix_of(c.codes[i]);
    auto add_without = [&](int drop, int p) {
      int keep = len > drop ? len - drop : 0;
      char copy[41];
      std::memcpy(copy, s + (len > drop ? drop : len), keep);
      copy[keep] = 0;
      b.add(copy, keep, static_cast<std::uint16_t>(p << 8 | x));
    };
    if (un_under) {
      add_without(2, 29);
      add_without(5, 34);
    } else {
      add_without(AFFIX[p1 - 28].len, p1);
    }
  }
}

}  // namespace

int disect(const char* word, Candidates& out) {
  out.n = 0;
  int t = static_cast<int>(std::strlen(word));
  if (t < 3 || t > 40) return 0;
  Builder b{word, t, out};
  if (word[0] == 'i' || word[0] == 'u' || word[0] == 'n' || word[0] == 'o' || word[0] == 's') {
    for (int p = 28; p <= 35; ++p) {
      int len = AFFIX[p - 28].len;
      if (starts_with(word, AFFIX[p - 28].text, len)) b.add(word + len, t - len, static_cast<std::uint16_t>(p << 8));
    }
  }
  int prefixes = out.n;
  plural(b);
  if (t < 4) return out.n;
  past_tense(b);
  participle(b);
  table_suffixes(b);
  ion_nouns(b);
  prefix_combinations(b, prefixes);
  return out.n;
}

void compose_word(const char* stem, std::uint16_t code, char* out) {
  out[0] = 0;
  if (code == NOT_A_WORD) return;
  int p = prefix_of(code), x = suffix_of(code);
  if (p) std::strcpy(out, AFFIX[p - 28].text);
  std::strcat(out, stem);
  // The rules look at the whole word, prefix and all, as the analysis does.
  int n = static_cast<int>(std::strlen(out));
  if (n == 0) return;
  char* last = out + n - 1;
  char before = n >= 2 ? out[n - 2] : 0;
  const char* ending = "";
  switch (x) {
    case 0: break;
    case 21:
      if (*last == 's' || *last == 'x' || (*last == 'h' && n >= 3 && (before == 'c' || before == 's'))) {
        ending = "es";
      } else if (*last == 'y' && n >= 2 && !vowel_before_y(out, n - 1)) {
        *last = 'i';
        ending = "es";
      } else {
        ending = "s";
      }
      break;
    case 22:
      if (*last == 'y' && n >= 2 && !vowel_before_y(out, n - 1)) *last = 'i';
      ending = "ed";
      break;
    case 23: ending = "d"; break;
    case 24: ending = "ing"; break;
    case 25: *last = 0; ending = "ing"; break;
    case 26: last[1] = *last; last[2] = 0; ending = "ed"; break;
    case 27: last[1] = *last; last[2] = 0; ending = "ing"; break;
    case 39: case 41: *last = 0; ending = AFFIX[x - 28].text; break;
    case 44: case 45:
      if (*last == 'y' && y_turns_before_ly(out, n - 1)) *last = 'i';
      ending = AFFIX[x - 28].text;
      break;
    case 55: ending = "ion"; break;
    case 56: *last = 0; ending = "ion"; break;
    case 57: *last = 's'; ending = "ion"; break;
    case 58: *last = 'a'; ending = "tion"; break;
    default: ending = x >= 36 && x <= 54 ? AFFIX[x - 28].text : ""; break;
  }
  std::strcat(out, ending);
}

int combine_suffixes(int a, int b) {
  if (a == 0) return b;
  if (b == 0) return a;
  if (b == 21) {
    if (a == 36) return 37;
    if (a == 49) return 50;
    if (a == 53) return 54;
  } else if (b == 44) {
    if (a == 42) return 43;
    if (a == 46) return 47;
  } else if (b == 45) {
    if (a == 46) return 48;
  }
  return 0;
}

std::uint16_t combine_codes(std::uint16_t a, std::uint16_t b) {
  if (a == 0) return b;
  if (b == 0) return a;
  if (prefix_of(a) && prefix_of(b)) return 0;
  int s = combine_suffixes(suffix_of(a), suffix_of(b));
  if (s == 0) return 0;
  return static_cast<std::uint16_t>((prefix_of(a) | prefix_of(b)) << 8 | s);
}
