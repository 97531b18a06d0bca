#pragma once

#include <string>

#include "dict/table.h"

// What became of a word the user asked to add to a dictionary.
enum class Admission { added, known, refused };

// Adds `form` (code page 437, as it will be looked up) to the table as a
// word of `kind`, unless a dictionary knows it as it stands already or it
// may not go there: then `problem` says why (not legitimate, the user or
// file dictionary full).
Admission admit_word(DictTable& t, const std::string& form, EntryKind kind, std::string& problem);
