#pragma once

#include <csignal>

// Files the process is writing that must not outlive it unless it hands
// them over first: they are removed on every way out through program_exit
// and when SIGTERM, SIGHUP, SIGINT or SIGQUIT end the process. A signal
// ignored when the first file was named stays ignored.

// Names a file to remove; false when all slots are taken (the file is then
// simply not removed on the way out).
bool remove_at_exit(const char* path);

// The file is no longer ours to remove: renamed into place, kept, or
// removed already.
void keep_at_exit(const char* path);

// Holds the ending signals back while it lives: for a rename and the
// keep_at_exit that goes with it.
struct EndingsHeld {
  EndingsHeld();
  ~EndingsHeld();
  EndingsHeld(const EndingsHeld&) = delete;
  EndingsHeld& operator=(const EndingsHeld&) = delete;
  sigset_t saved;
};

// Removes every named file. Async-signal-safe.
void remove_named_files();
