#include "platform/removed_at_exit.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int SLOTS = 8;
constexpr int SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

struct Slot {
  char path[PATH_MAX];
  volatile std::sig_atomic_t used;
};

Slot slots[SLOTS];
struct sigaction previous[std::size(SIGNALS)];
bool handlers_installed = false;

void on_ending(int sig) {
  int saved_errno = errno;
  remove_named_files();
  // Then what was there before: the default ends the process, and another
  // handler (the terminal's) runs its own ending.
  for (std::size_t i = 0; i < std::size(SIGNALS); ++i)
    if (SIGNALS[i] == sig) sigaction(sig, &previous[i], nullptr);
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, sig);
  sigprocmask(SIG_UNBLOCK, &s, nullptr);
  raise(sig);
  errno = saved_errno;
}

void install_handlers() {
  if (handlers_installed) return;
  handlers_installed = true;
  for (std::size_t i = 0; i < std::size(SIGNALS); ++i) {
    if (sigaction(SIGNALS[i], nullptr, &previous[i]) != 0) continue;
    if (!(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_IGN) continue;  // nohup
    struct sigaction a = {};
    a.sa_handler = on_ending;
    sigemptyset(&a.sa_mask);
    for (int sig : SIGNALS) sigaddset(&a.sa_mask, sig);
    sigaction(SIGNALS[i], &a, nullptr);
  }
}

}  // namespace

EndingsHeld::EndingsHeld() {
  sigset_t s;
  sigemptyset(&s);
  for (int sig : SIGNALS) sigaddset(&s, sig);
  sigprocmask(SIG_BLOCK, &s, &saved);
}

EndingsHeld::~EndingsHeld() { sigprocmask(SIG_SETMASK, &saved, nullptr); }

bool remove_at_exit(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return false;
  EndingsHeld held;  // a handler never sees half a path
  install_handlers();
  for (Slot& s : slots) {
    if (s.used) continue;
    std::strcpy(s.path, path);
    s.used = 1;
    return true;
  }
  return false;
}

void keep_at_exit(const char* path) {
  EndingsHeld held;
  for (Slot& s : slots)
    if (s.used && std::strcmp(s.path, path) == 0) s.used = 0;
}

void remove_named_files() {
  for (Slot& s : slots) {
    if (!s.used) continue;
    unlink(s.path);
    s.used = 0;
  }
}
