#pragma once

#include <signal.h>

#include "platform/terminal_session.h"

// The signals that concern the terminal. Their handlers only set flags and
// wake the input wait, except where the process is about to stop or die:
// then they give the terminal back first.
//   SIGWINCH, SIGCONT: redraw (SIGCONT also takes the terminal again)
//   SIGTSTP: give the terminal back and stop
//   the faults: give the terminal back, then the signal again with the
//     handling found at start
//   the ending signals: giving the terminal back is a step of the ending
//     (ending_signals.h)
bool install_signal_handlers(TerminalState& t);
// Puts back the handling found at start. Async-signal-safe.
void remove_signal_handlers(TerminalState& t);

// Stops the job as the suspend key does under the line discipline: SIGTSTP
// to the process group, whose handler here gives the terminal back first
// and takes it again when the job goes on. Nothing happens when stop
// signals were ignored at start (a shell without job control).
void stop_job();

// Empties the self-pipe the handlers write to.
void drain_wake_pipe(TerminalState& t);

// Blocks the handled signals while it lives, so that the handlers never see
// the terminal half taken or half given back.
struct SignalBlock {
  sigset_t saved;
  SignalBlock();
  ~SignalBlock();
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;
};
