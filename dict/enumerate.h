#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dict/table.h"

// The dictionaries a command or a listing is about: the user's (with the
// file's and the extra words, which live with it), the base one, or both.
enum Which : int { WHICH_USER = 1, WHICH_BASE = 2, WHICH_BOTH = 3 };

// Every word of a bucket that `which` selects, every form spelled out,
// appended to `out`.
void bucket_words(const Profile& p, const std::uint8_t* bucket, Which which, std::vector<std::string>& out);

// The stems of the leading entries with this prefix byte, in slot order.
void collect_prefixed_words(const DictTable& t, EntryKind kind, std::vector<std::string>& out);

void clear_words(DictTable& t, Which which);

// Takes every entry of a word-list kind (user, file or extra) out of the
// table, leaving the others as they are.
void remove_entries(DictTable& t, EntryKind kind);

// Recount; a base total that differs from the base word count is fatal.
std::uint32_t count_words(const DictTable& t, Which which);
