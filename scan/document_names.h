#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The words a document itself uses as names: the identifiers of its code,
// the names of a manual page, of the pages it refers to and of its
// synopsis. Where its prose names them (a comment may say "fd" or "argv")
// they are no misspellings. Compared in any case.
//
// A document names a word at every use of it, and asks of one only for a
// word no dictionary knows: each is kept as a hash of its letters in lower
// case, in a table of open addressing, so that a name taken again costs no
// more than its hash and one probe.
struct DocumentNames {
  std::vector<std::uint64_t> slots;  // a power of two of them; 0 is a free slot
  std::size_t count = 0;
  // Changes with the set, whatever order its words came in: an editor's
  // lines read again where a name came or went.
  std::uint64_t fingerprint = 0;

  void clear() {
    slots.clear();
    count = 0;
    fingerprint = 0;
  }
  void add(std::string_view word);
  bool has(const char* word, int n) const;
};

// Adds every run of letters of `bytes` that the scanner would read as a
// word (a run of two letters or more, of ASCII letters alone): "max_len"
// gives "max" and "len", "inflateInit2" gives "inflateInit".
void add_names_of(DocumentNames& names, std::string_view bytes);
