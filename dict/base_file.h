#pragma once

#include "dict/table.h"

// Called before each 1024-byte block of the file is processed (the checker
// draws its loading dots from it).
using LoadProgress = void (*)(int block, void* context);

// Reads a base dictionary file into the empty slots of the table. The
// header's count is ORed into base_count where the table's profile reads it
// (the manager's). Corrupt or missing files are fatal, with the profile's
// messages.
void load_base_dictionary(DictTable& t, const char* path, LoadProgress progress = nullptr,
                          void* context = nullptr);

inline void load_Dict(DictTable& t, const char* path) { load_base_dictionary(t, path); }

// Writes the base part of every bucket, behind the 3-byte word count.
void save_base_dictionary(DictTable& t, const char* path);

