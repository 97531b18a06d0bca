#pragma once

#include <string>

// LaTeX letters inside words: accents over a letter and the special letters,
// the code page 437 letters they stand for, and the way back.

struct TexLetter {
  int length = 0;            // bytes of the command from its backslash; 0: none here
  int letters = 0;           // letters it stands for
  unsigned char letter = 0;  // its code page 437 letter; 0 when the page has none
};

// The letter command at p[0] == '\\': an accent over an ASCII letter or a
// dotless i or j (\"o \"{o} \"\i \"{\i} \^{\j}; the accents named by
// letters only with braces: \c{c}, \t{oo}), or a special letter (\ss \ae
// \AA \oe \o \l \i, with the {} that may end its name). Length 0 for
// anything else.
TexLetter tex_letter_at(const char* p);

// Length of the special-letter name at `p` (just after a backslash): 2 for
// oe, aa, ae in any case and for ss; 1 for o, O, l, L and the dotless i, j;
// 0 for none. A name counts only when no ASCII letter follows it.
int special_letter(const char* p);

// The word as the dictionaries hold it: every letter command, bare or in a
// group of its own ({\"o}), that code page 437 has a letter for becomes that
// letter; the others keep one spelling (\=o, \v{s}, \t{oo}, \oe, with {}
// before a letter), a dotless i or j under an accent is an i or j, and \-
// and empty groups go. Never longer than `word`; `out` may be `word` itself.
void tex_lookup_form(const char* word, char* out);
std::string tex_lookup_form(const std::string& word);

// `chosen`, a word as the dictionaries hold it, spelled as `original` (a word
// of a LaTeX file) spells its letters: each code page 437 accented letter as
// a command in the form the original uses (\"o, \"{o} or {\"o}; bare when it
// has none), or as the letter itself when the original writes its accented
// letters so. A \- of the original stays where the letters before it agree.
std::string tex_write_back(const std::string& chosen, const std::string& original);
