#pragma once

// The cost of turning a typed word into a candidate, by the kinds of slip
// that real misspellings are made of: swapped neighbours, one vowel for
// another, a key next to the intended one, a doubled letter dropped or
// added, a forgotten apostrophe. Both words are compared case-blind.

struct EditWeights {
  float transposition = 0.499f;
  float vowel = 0.921f;        // one vowel for another
  float neighbour_key = 0.948f;  // a key next to the intended one
  float sound = 0.921f;        // letters for one sound (c k s, s z, f v, d t, ...)
  float doubled = 0.63f;       // a doubled letter dropped or added
  float apostrophe = 0.384f;   // an apostrophe left out or added
  float slip = 0.975f;         // an extra key next to its neighbour
  float missing = 0.588f;      // any other letter left out
  float extra = 1.0f;          // any other letter typed too many
  float other = 1.0f;          // any other substitution
};

bool is_vowel(unsigned char c);

// The cheapest sequence of weighted edits (insert, delete, substitute, swap
// neighbours) from `typed` to `candidate`, ASCII case ignored. Words of more
// than 48 bytes are compared on their first 48.
float edit_cost(const char* typed, const char* candidate, const EditWeights& w);
