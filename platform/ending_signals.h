#pragma once

#include <csignal>

// The signals by which the user or the system ends the process. This module
// alone handles them: what must be done before the process ends (give the
// terminal back, remove files half written) is a step named here, and the
// handler runs every step, the latest named first, then ends the process
// with the handling found at start. A signal ignored at start (nohup) stays
// ignored.
inline constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// A step of the ending. Runs in a signal handler: async-signal-safe only.
using EndingStep = void (*)();

// Runs the step on an ending from now on (a step named twice runs once);
// the first step installs the handlers. False when no room is left.
bool run_on_ending(EndingStep step);

// The step no longer runs.
void drop_ending_step(EndingStep step);

// Holds the ending signals back while it lives: for a rename and the
// bookkeeping that goes with it, which a handler must not see half done.
struct EndingsHeld {
  EndingsHeld();
  ~EndingsHeld();
  EndingsHeld(const EndingsHeld&) = delete;
  EndingsHeld& operator=(const EndingsHeld&) = delete;
  sigset_t saved;
};
