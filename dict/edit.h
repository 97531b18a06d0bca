#pragma once

#include <cstdint>
#include <optional>

#include "base/fault.h"
#include "dict/table.h"
#include "word/legitimacy.h"

// Where `code` goes when added to the code list whose marker is at b[marker],
// and its stored bytes. Shared by add_code and the absorption of optimize.
struct CodeInsert {
  int at = 0;
  std::uint8_t bytes[3] = {};
  int len = 0;
};
CodeInsert plan_code_insert(const std::uint8_t* b, int marker, std::uint16_t code);

// Adds a one-word entry; does not check whether the word is there already.
// One user or file word more than a bounded table holds (own_words_full)
// is fatal: callers that take words from a user or a file ask first.
void add_entry(DictTable& t, const char* word, EntryKind kind);

// Why a table whose profile bounds its own words takes no further word of
// `kind` (user or file), or nothing when it does.
std::optional<Fault> own_words_full(const DictTable& t, EntryKind kind);

// Adds a code to the base entry of slot `h` whose marker is at `marker`.
// False (and nothing changed) when the entry holds 26 codes already.
bool add_code(DictTable& t, int h, int marker, std::uint16_t code);

// Manager operations.
bool insert_word(DictTable& t, const char* word, EntryKind kind, const LegitimacyReport& report = {});
bool remove_word(DictTable& t, const char* word);

// Checker: removes a prefixed one-word entry again (undo).
bool delete_word(DictTable& t, const char* word);
