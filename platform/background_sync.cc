#include "platform/background_sync.h"

#include <csignal>
#include <pthread.h>
#include <unistd.h>

namespace {

void serve(BackgroundSync& s) {
  std::unique_lock<std::mutex> lock(s.m);
  for (;;) {
    s.wake.wait(lock, [&] { return s.wanted || s.stopping; });
    if (!s.wanted) return;
    s.wanted = false;
    lock.unlock();
    ::fdatasync(s.fd);  // a failure shows when the file is next written or closed
    lock.lock();
    ++s.syncs;
  }
}

}  // namespace

void start_sync(BackgroundSync& s, int fd) {
  s.fd = fd;
  s.wanted = s.stopping = false;
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);  // the thread is born with every signal blocked
  s.worker = std::thread(serve, std::ref(s));
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

BackgroundSync::~BackgroundSync() { stop_sync(*this); }

void request_sync(BackgroundSync& s) {
  if (!s.worker.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(s.m);
    s.wanted = true;
  }
  s.wake.notify_one();
}

void stop_sync(BackgroundSync& s) {
  if (!s.worker.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(s.m);
    s.stopping = true;
  }
  s.wake.notify_one();
  s.worker.join();
}
