#pragma once

// The cost of turning a typed word into a candidate, by the kinds of slip
// that real misspellings are made of: swapped neighbours, one vowel for
// another, a key next to the intended one, a doubled letter dropped or
// added, a forgotten apostrophe, a y left where an ending makes it ie.
// Both words are compared case-blind.

struct EditWeights {
  float transposition = 0.423f;
  float vowel = 0.921f;        // one vowel for another
  float neighbour_key = 0.89f; // a key next to the intended one
  float sound = 0.639f;        // letters for one sound (c k s, s z, f v, d t, ...)
  float doubled = 0.485f;      // a doubled letter dropped or added
  float apostrophe = 0.386f;   // an apostrophe left out or added
  float slip = 0.826f;         // an extra key next to its neighbour
  float missing = 0.346f;      // any other letter left out
  float extra = 1.0f;          // any other letter typed too many
  float other = 1.0f;          // any other substitution
  float y_to_ie = 0.385f;      // a y kept before an ending that turns it into ie (familys)
};

bool is_vowel(unsigned char c);

constexpr int EDIT_MAX_BYTES = 48;  // longer words are compared on their first 48 bytes

// The typed word prepared once for many candidates.
struct TypedWord {
  unsigned char a[EDIT_MAX_BYTES];
  int n = 0;
  float extra[EDIT_MAX_BYTES];  // the cost of deleting each byte
};
TypedWord typed_word(const char* typed, const EditWeights& w);
float edit_cost(const TypedWord& typed, const char* candidate, const EditWeights& w);

// The cheapest sequence of weighted edits (insert, delete, substitute, swap
// neighbours) from `typed` to `candidate`, ASCII case ignored.
float edit_cost(const char* typed, const char* candidate, const EditWeights& w);

// Unit edits (insert, delete, substitute, swap neighbours), ASCII case
// ignored, from `a` to `b`; `cap` or more is reported as `cap`, which keeps
// the work to a band of the table.
int unit_edits(const char* a, const char* b, int cap);
