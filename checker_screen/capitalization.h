#pragma once

#include <optional>
#include <string>

#include "dict/table.h"

struct Video;

// Adds `word` to the user or file dictionary in the capitalization the user
// picks; the added form, or nothing when the box was closed.
std::optional<std::string> choose_capitalization(Video& v, DictTable& t, const char* word, EntryKind kind);
