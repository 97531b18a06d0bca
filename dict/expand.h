#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/encoding.h"
#include "dict/table.h"

// What an expansion reports while it runs.
struct ExpandProgress {
  void (*dot)(void* context) = nullptr;
  void* context = nullptr;
};

// How many words an expansion wrote, and how many it left out because the
// output's encoding has no form of one of their letters (Latin-1 and the
// Greek letters of code page 437).
struct ExpandCount {
  std::uint32_t written = 0, left_out = 0;
};

// Every word of the base dictionary, all forms spelled out, one per line in
// the byte order of the encoding `e` (UTF-8 for other tools, unless asked). The words are sorted through run files "ktemp.N" in the
// current directory, which are gone afterwards; a file of such a name that
// exists already is never touched: the expansion fails instead. The
// progress dot comes for every thousandth word of each run and of the merge.

// Into the file `out_path`, which is replaced only once the whole list is
// written. False, with the reason in `error` and every file as it was, when a
// run file or the output cannot be written.
bool expand(const DictTable& t, const char* out_path, Encoding e, ExpandCount& count, std::string& error,
            const ExpandProgress& progress = {});

// The same into an open stream.
bool expand_to(const DictTable& t, std::FILE* out, Encoding e, ExpandCount& count, std::string& error,
               const ExpandProgress& progress = {});

constexpr int RUN_WORDS = 5300;
