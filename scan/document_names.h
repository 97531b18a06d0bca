#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

// The words a document itself uses as names: the identifiers of its code,
// the names of a manual page, of the pages it refers to and of its
// synopsis. Where its prose names them (a comment may say "fd" or "argv")
// they are no misspellings. Compared in any case.
struct DocumentNames {
  std::unordered_set<std::string> words;  // in lower case
  // Changes with the set, whatever order its words came in: an editor's
  // lines read again where a name came or went.
  std::uint64_t fingerprint = 0;

  void clear() {
    words.clear();
    fingerprint = 0;
  }
  void add(std::string_view word);
  bool has(const char* word, int n) const;
};

// Adds every run of letters of `bytes` that the scanner would read as a
// word (a run of two letters or more, of ASCII letters alone): "max_len"
// gives "max" and "len", "inflateInit2" gives "inflateInit".
void add_names_of(DocumentNames& names, std::string_view bytes);
