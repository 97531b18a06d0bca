#include "platform/removed_at_exit.h"

#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int SLOTS = 8;

struct Slot {
  char path[PATH_MAX];
  volatile std::sig_atomic_t used;
};

Slot slots[SLOTS];

}  // namespace

bool remove_at_exit(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return false;
  EndingsHeld held;  // a handler never sees half a path
  run_on_ending(remove_named_files);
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
