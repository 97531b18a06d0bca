#pragma once

#include "platform/ending_signals.h"

// Files the process is writing that must not outlive it unless it hands
// them over first: they are removed on every way out through program_exit
// and when one of the ending signals ends the process (a step of the
// ending, see ending_signals.h). Renaming a named file into place and
// keep_at_exit go together under EndingsHeld.

// Names a file to remove; false when all slots are taken (the file is then
// simply not removed on the way out).
bool remove_at_exit(const char* path);

// The file is no longer ours to remove: renamed into place, kept, or
// removed already.
void keep_at_exit(const char* path);

// Removes every named file. Async-signal-safe.
void remove_named_files();
