#include "platform/ending_signals.h"

#include <cerrno>
#include <iterator>

namespace {

constexpr int STEPS = 4;
constexpr int SIGNAL_COUNT = static_cast<int>(std::size(ENDING_SIGNALS));

// Job control and redrawing wait while the process ends: their handlers
// would take the terminal back that a step gives away.
constexpr int ALSO_HELD[] = {SIGTSTP, SIGWINCH, SIGCONT};

volatile EndingStep steps[STEPS];
struct sigaction previous[SIGNAL_COUNT];
bool installed = false;

void on_ending(int sig) {
  const int saved_errno = errno;
  for (int i = STEPS - 1; i >= 0; --i)
    if (EndingStep s = steps[i]) s();
  for (int i = 0; i < SIGNAL_COUNT; ++i)
    if (ENDING_SIGNALS[i] == sig) sigaction(sig, &previous[i], nullptr);
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, sig);
  sigprocmask(SIG_UNBLOCK, &s, nullptr);
  raise(sig);
  errno = saved_errno;  // the handling found at start did not end the process
}

void install() {
  installed = true;
  struct sigaction a = {};
  a.sa_handler = on_ending;
  sigemptyset(&a.sa_mask);
  for (int sig : ENDING_SIGNALS) sigaddset(&a.sa_mask, sig);
  for (int sig : ALSO_HELD) sigaddset(&a.sa_mask, sig);
  for (int i = 0; i < SIGNAL_COUNT; ++i) {
    if (sigaction(ENDING_SIGNALS[i], nullptr, &previous[i]) != 0) continue;
    if (!(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_IGN) continue;
    sigaction(ENDING_SIGNALS[i], &a, nullptr);
  }
}

}  // namespace

bool run_on_ending(EndingStep step) {
  EndingsHeld held;
  if (!installed) install();
  for (const volatile EndingStep& s : steps)
    if (s == step) return true;
  for (volatile EndingStep& s : steps)
    if (!s) {
      s = step;
      return true;
    }
  return false;
}

void drop_ending_step(EndingStep step) {
  EndingsHeld held;
  for (volatile EndingStep& s : steps)
    if (s == step) s = nullptr;
}

EndingsHeld::EndingsHeld() {
  sigset_t s;
  sigemptyset(&s);
  for (int sig : ENDING_SIGNALS) sigaddset(&s, sig);
  sigprocmask(SIG_BLOCK, &s, &saved);
}

EndingsHeld::~EndingsHeld() { sigprocmask(SIG_SETMASK, &saved, nullptr); }
