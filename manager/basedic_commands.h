#pragma once

#include "dict/enumerate.h"
#include "manager/manager.h"

// The BaseDic menu's commands. Save, Count, Find and Clear also serve the
// UserDic and Utilities menus: `which` is WHICH_USER, WHICH_BASE or (Count,
// Find, Clear) WHICH_BOTH.

void load_command(Manager& m);

enum class SaveResult { nothing = 0, saved = 1, refused = -1 };
// Refused: the file is read-only, or could not be written; the exit dialog
// then asks again.
SaveResult save_command(Manager& m, Which which);

void insert_command(Manager& m);
void delete_word_command(Manager& m);
void delete_words_command(Manager& m);

enum class Tally { count, find };
void count_command(Manager& m, Which which, Tally tally);

void clear_command(Manager& m, Which which);
// Load's form: asks nothing, and says nothing when both were empty.
void clear_silently(Manager& m);

// Find shows at most this many words.
constexpr int FIND_SHOWN = 80;
