#pragma once

#include "manager/manager.h"

// The commands that work on the whole base dictionary at once.

// Absorbs words into the entries of their stems; the user dictionary must
// be empty.
void optimize_command(Manager& m);

// Writes every word of the base dictionary, all forms spelled out, sorted,
// to a file the user names.
void expand_command(Manager& m);
