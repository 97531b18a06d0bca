#pragma once

// What a table must hold after any load or edit, checked the slow way.
#include "dict/table.h"

// Every bucket decodes entry by entry within its bytes: stems of 2 to 40
// bytes that hash to their slot, at most 26 codes, every code a known one.
// Fails the input otherwise.
void check_table(const DictTable& t);

// Saves the base part, loads it into a fresh table of the same profile and
// checks that the two hold the same base buckets and count. Fails the input
// when the reload refuses what the save wrote.
void check_save_and_reload(DictTable& t);
