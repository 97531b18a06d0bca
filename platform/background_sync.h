#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// Makes what was written to a file durable without making the writer wait:
// a thread of its own syncs the file's data after each request, as soon as
// it can, so that a decision is on the disk a moment after it is taken
// even if the power fails, while the session goes on at once. Requests
// that come while a sync runs are served by one more sync.
struct BackgroundSync {
  int fd = -1;
  std::thread worker;
  std::mutex m;
  std::condition_variable wake;
  bool wanted = false, stopping = false;
  int syncs = 0;  // done so far, for tests
  // A thread still running when its owner goes (a test's exception, say)
  // would end the process: it is stopped first.
  ~BackgroundSync();
};

// Starts the thread for `fd` (the descriptor stays the caller's). The thread
// takes no signal: they are all the main thread's.
void start_sync(BackgroundSync& s, int fd);

// Asks for a sync of everything written so far.
void request_sync(BackgroundSync& s);

// A last sync of what is still wanted, then the thread ends. Safe to call
// when it was never started.
void stop_sync(BackgroundSync& s);
