/*
 * Prices how far a typed word is from a candidate with a table of prefix costs, of which only
 * three rows are kept. typed_word does the work that depends on the typed word alone, so that
 * edit_cost can reuse it for many candidates; pairs of letters are looked up in a table built on
 * first use. unit_edits fills the same kind of table with whole edits and gives up at a cap.
 */
#include "suggest/edit_cost.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/char_class.h"

namespace {

constexpr int MAX = EDIT_MAX_BYTES;

// Rows of the keyboard with the offset of each row's first key.
struct KeyRow {
  const char* keys;
  float offset;
};
constexpr KeyRow ROWS[] = {{"qwertyuiop", 0.0f}, {"asdfghjkl", 0.25f}, {"zxcvbnm", 0.75f}};

bool key_place(unsigned char c, float& x, int& row) {
  // strchr also finds the terminator, which is why c must not be 0. As an example, 's' is at 0.25
  // + 1 = 1.25.
  for (int r = 0; r < 3; ++r)
    if (const char* p = std::strchr(ROWS[r].keys, c); p && c) {
      x = ROWS[r].offset + static_cast<float>(p - ROWS[r].keys);
      row = r;
      return true;
    }
  return false;
}

bool adjacent_on_keyboard(unsigned char a, unsigned char b) {
  float xa, xb;
  int ra, rb;
  if (a == b || !key_place(ascii_lower(a), xa, ra) || !key_place(ascii_lower(b), xb, rb)) return false;
  if (ra == rb) return xa - xb == 1.0f || xb - xa == 1.0f;
  // Keys in touching rows count up to 0.8 apart: a (0.25) is next to w (1.0) but not to e (2.0).
  return (ra - rb == 1 || rb - ra == 1) && xa - xb <= 0.8f && xb - xa <= 0.8f;
}

bool alike_in_sound(unsigned char a, unsigned char b) {
  static const char* const GROUPS[] = {"cks", "sz", "cq", "fv", "dt", "mn", "gj", "bp"};
  a = ascii_lower(a);
  b = ascii_lower(b);
  for (const char* g : GROUPS)
    if (a != b && a && b && std::strchr(g, a) && std::strchr(g, b)) return true;
  return false;
}

// What a substitution of one byte by another is, for every pair of bytes.
enum PairKind : std::uint8_t { SAME, VOWELS, SOUND, NEIGHBOURS, OTHER };

struct PairTable {
  std::uint8_t kind[256][256];
  PairTable() {
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b) {
        const auto x = static_cast<unsigned char>(a), y = static_cast<unsigned char>(b);
        // The first match wins: m and n are keys side by side but count as SOUND, u and i as
        // VOWELS. extra_cost asks for NEIGHBOURS alone, so an m beside it does not make an extra n
        // a slip.
        kind[a][b] = ascii_lower(x) == ascii_lower(y) ? SAME
                     : is_vowel(x) && is_vowel(y)      ? VOWELS
                     : alike_in_sound(x, y)            ? SOUND
                     : adjacent_on_keyboard(x, y)      ? NEIGHBOURS
                                                       : OTHER;
      }
  }
};

const PairTable& pairs() {
  static const PairTable table;
  return table;
}

int lowered(const char* in, unsigned char* out) {
  int n = 0;
  for (const auto* p = reinterpret_cast<const unsigned char*>(in); *p && n < MAX; ++p) out[n++] = ascii_lower(*p);
  return n;
}

}  // namespace

bool is_vowel(unsigned char c) {
  c = ascii_lower(c);
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}


namespace {

// The candidate has s[j] where the typed word has nothing.
float missing_cost(const unsigned char* s, int j, int n, const EditWeights& w) {
  if (s[j] == '\'') return w.apostrophe;
  if ((j > 0 && s[j - 1] == s[j]) || (j + 1 < n && s[j + 1] == s[j])) return w.doubled;
  return w.missing;
}

// The typed word has s[i] where the candidate has nothing.
float extra_cost(const unsigned char* s, int i, int n, const EditWeights& w, const PairTable& p) {
  if (s[i] == '\'') return w.apostrophe;
  if ((i > 0 && s[i - 1] == s[i]) || (i + 1 < n && s[i + 1] == s[i])) return w.doubled;
  if ((i > 0 && p.kind[s[i - 1]][s[i]] == NEIGHBOURS) || (i + 1 < n && p.kind[s[i + 1]][s[i]] == NEIGHBOURS))
    return w.slip;
  return w.extra;
}

}  // namespace

TypedWord typed_word(const char* typed, const EditWeights& w) {
  TypedWord t;
  t.n = lowered(typed, t.a);
  // The weights are built in here, so edit_cost must be given the same ones.
  for (int i = 0; i < t.n; ++i) t.extra[i] = extra_cost(t.a, i, t.n, w, pairs());
  return t;
}

float edit_cost(const TypedWord& t, const char* candidate, const EditWeights& w) {
  const PairTable& p = pairs();
  // Indexed by PairKind, so the order must follow the enum.
  const float by_kind[5] = {0, w.vowel, w.sound, w.neighbour_key, w.other};
  unsigned char b[MAX];
  const int n = t.n, m = lowered(candidate, b);
  const unsigned char* a = t.a;
  float missing[MAX];
  for (int j = 0; j < m; ++j) missing[j] = missing_cost(b, j, m, w);
  // Three rows of the table: the one before the last, the last, this one.
  float rows[3][MAX + 1];
  // Left unset: it is read only from i = 2 on, when it holds the row for i - 2.
  float* older = rows[0];
  float* last = rows[1];
  float* row = rows[2];
  last[0] = 0;
  for (int j = 1; j <= m; ++j) last[j] = last[j - 1] + missing[j - 1];
  for (int i = 1; i <= n; ++i) {
    row[0] = last[0] + t.extra[i - 1];
    const std::uint8_t* kinds = p.kind[a[i - 1]];
    for (int j = 1; j <= m; ++j) {
      // row[j] becomes the least cost of turning the first i typed bytes into the first j of the
      // candidate. With the default weights, teh to the costs 0 for the t and 0.423 for the swap.
      float best = last[j - 1] + by_kind[kinds[b[j - 1]]];
      best = std::min(best, last[j] + t.extra[i - 1]);
      best = std::min(best, row[j - 1] + missing[j - 1]);
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1] && a[i - 1] != a[i - 2])
        best = std::min(best, older[j - 2] + w.transposition);
      // One typed byte stands for two of the candidate, hence last[j - 2]: familys to families
      // costs 0.385, against 0.921 + 0.346 for a changed vowel and a missing letter.
      if (j > 1 && a[i - 1] == 'y' && b[j - 2] == 'i' && b[j - 1] == 'e')
        best = std::min(best, last[j - 2] + w.y_to_ie);
      row[j] = best;
    }
    float* spare = older;
    older = last;
    last = row;
    row = spare;
  }
  return last[m];
}

float edit_cost(const char* typed, const char* candidate, const EditWeights& w) {
  return edit_cost(typed_word(typed, w), candidate, w);
}

int unit_edits(const char* a, const char* b, int cap) {
  unsigned char x[MAX], y[MAX];
  const int n = lowered(a, x), m = lowered(b, y);
  // An edit changes the length by one at most, so a gap of cap needs at least cap edits.
  if (n - m >= cap || m - n >= cap) return cap;
  int rows[3][MAX + 1];
  int* older = rows[0];
  int* last = rows[1];
  int* row = rows[2];
  for (int j = 0; j <= m; ++j) last[j] = j;
  for (int i = 1; i <= n; ++i) {
    row[0] = i;
    int least = row[0];
    for (int j = 1; j <= m; ++j) {
      int v = std::min({last[j - 1] + (x[i - 1] != y[j - 1]), last[j] + 1, row[j - 1] + 1});
      if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1]) v = std::min(v, older[j - 2] + 1);
      row[j] = v;
      least = std::min(least, v);
    }
    // No later cell can fall below cap: a swap reaches back one row further, but the values there
    // are at least cap - 1 and it adds 1.
    if (least >= cap) return cap;
    int* spare = older;
    older = last;
    last = row;
    row = spare;
  }
  return std::min(last[m], cap);
}
