#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include "platform/ending_signals.h"

namespace {

constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int ALL_SIGNALS[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTSTP, SIGWINCH, SIGCONT};
constexpr int SIGNAL_COUNT = static_cast<int>(std::size(ALL_SIGNALS));

struct sigaction previous[SIGNAL_COUNT];
bool installed[SIGNAL_COUNT];

int slot(int sig) {
  for (int i = 0; i < SIGNAL_COUNT; ++i)
    if (ALL_SIGNALS[i] == sig) return i;
  return -1;
}

void wake(TerminalState& t) {
  if (t.wake_fds[1] < 0) return;
  char byte = 0;
  [[maybe_unused]] ssize_t r = write(t.wake_fds[1], &byte, 1);  // a full pipe is awake already
}

void unblock(int sig) {
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, sig);
  sigprocmask(SIG_UNBLOCK, &s, nullptr);
}

void give_back(int sig) {
  leave_terminal(terminal_state);
  int i = slot(sig);
  sigaction(sig, &previous[i], nullptr);
  installed[i] = false;
}

// The terminal's step of an ending signal.
void leave_on_ending() { leave_terminal(terminal_state); }

void on_fault(int sig, siginfo_t* info, void*) {
  give_back(sig);
  // A fault of the program itself happens again on return, now under the
  // handling found at start and with its own address; a sent one is sent
  // again.
  if (info->si_code > 0 && sig != SIGABRT) return;
  unblock(sig);
  raise(sig);
}

void on_stop(int sig);

void on_note(int sig) {
  int saved_errno = errno;
  if (sig == SIGWINCH) terminal_state.resized = 1;
  if (sig == SIGCONT) terminal_state.continued = 1;
  wake(terminal_state);
  errno = saved_errno;
}

bool is_one_of(int sig, const int* list, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (list[i] == sig) return true;
  return false;
}

struct sigaction action_for(int sig) {
  struct sigaction a = {};
  if (is_one_of(sig, FAULT_SIGNALS, std::size(FAULT_SIGNALS))) {
    a.sa_sigaction = on_fault;
    a.sa_flags = SA_SIGINFO;
  } else {
    a.sa_handler = sig == SIGTSTP ? on_stop : on_note;
    a.sa_flags = sig == SIGWINCH || sig == SIGCONT ? SA_RESTART : 0;
  }
  // The stop and fault handlers give the terminal back: no other handler
  // may run in the middle of that.
  sigemptyset(&a.sa_mask);
  for (int s : ALL_SIGNALS) sigaddset(&a.sa_mask, s);
  for (int s : ENDING_SIGNALS) sigaddset(&a.sa_mask, s);
  return a;
}

void on_stop(int sig) {
  int saved_errno = errno;
  leave_terminal(terminal_state);
  struct sigaction stop = {};
  stop.sa_handler = SIG_DFL;
  sigaction(sig, &stop, nullptr);
  unblock(sig);
  raise(sig);  // stops here until SIGCONT
  struct sigaction again = action_for(sig);
  sigaction(sig, &again, nullptr);
  terminal_state.continued = 1;
  wake(terminal_state);
  errno = saved_errno;
}

// A stop signal ignored when we started stays ignored (background jobs).
bool keeps_ignoring(int sig, const struct sigaction& old) {
  return sig == SIGTSTP && !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN;
}

}  // namespace

bool install_signal_handlers(TerminalState& t) {
  if (pipe(t.wake_fds) != 0) {
    t.wake_fds[0] = t.wake_fds[1] = -1;
    return false;
  }
  for (int fd : t.wake_fds) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  for (int i = 0; i < SIGNAL_COUNT; ++i) {
    int sig = ALL_SIGNALS[i];
    installed[i] = false;
    if (sigaction(sig, nullptr, &previous[i]) != 0 || keeps_ignoring(sig, previous[i])) continue;
    struct sigaction a = action_for(sig);
    installed[i] = sigaction(sig, &a, nullptr) == 0;
  }
  run_on_ending(leave_on_ending);
  return true;
}

void remove_signal_handlers(TerminalState& t) {
  drop_ending_step(leave_on_ending);
  for (int i = 0; i < SIGNAL_COUNT; ++i)
    if (installed[i]) sigaction(ALL_SIGNALS[i], &previous[i], nullptr), installed[i] = false;
  for (int& fd : t.wake_fds)
    if (fd >= 0) close(fd), fd = -1;
}

void stop_job() {
  if (installed[slot(SIGTSTP)]) kill(0, SIGTSTP);
}

void drain_wake_pipe(TerminalState& t) {
  char buf[64];
  while (t.wake_fds[0] >= 0 && read(t.wake_fds[0], buf, sizeof buf) > 0) {
  }
}

SignalBlock::SignalBlock() {
  sigset_t s;
  sigemptyset(&s);
  for (int sig : ALL_SIGNALS) sigaddset(&s, sig);
  for (int sig : ENDING_SIGNALS) sigaddset(&s, sig);
  sigprocmask(SIG_BLOCK, &s, &saved);
}

SignalBlock::~SignalBlock() { sigprocmask(SIG_SETMASK, &saved, nullptr); }
