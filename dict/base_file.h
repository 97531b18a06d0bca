#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "base/fault.h"

#include "dict/table.h"

// Called before each 1024-byte block of the file is processed (the checker
// draws its loading dots from it).
using LoadProgress = void (*)(int block, void* context);

// Reads a base dictionary file into the empty slots of the table. The
// header's count is ORed into base_count where the table's profile reads it
// (the manager's). Every entry of every line is checked before the table
// holds it, or where the table wants that (t.late) before its bucket is
// first used: a damaged file is a fault, naming the file and the line, and
// so is a missing one. A file refused leaves the table's slots as they were;
// a bucket found damaged on first use is fatal (check_late).
[[nodiscard]] std::optional<Fault> load_base_dictionary(DictTable& t, const char* path,
                                                        LoadProgress progress = nullptr, void* context = nullptr);

// The same from a file already open for reading, which it closes; `path`
// names it in messages.
[[nodiscard]] std::optional<Fault> load_base_dictionary(DictTable& t, int fd, const char* path,
                                                        LoadProgress progress = nullptr, void* context = nullptr);

// Whether the bytes that begin a file are those of a word list, one word a
// line, rather than of a base dictionary: its 3-byte count has a control
// byte (below two million words), its first bucket line a marker.
bool holds_a_word_list(const unsigned char* bytes, std::size_t n);

// Writes the base part of every bucket, behind the 3-byte word count, to a
// temporary file beside `path` that then replaces it. False, with `path`
// untouched and the reason in `error`, when that fails.
bool write_base_dictionary(const DictTable& t, const char* path, std::string& error);

// The same, with the base changed flag cleared; a fault names the file.
[[nodiscard]] std::optional<Fault> save_base_dictionary(DictTable& t, const char* path);

