#include "platform/background_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include "test_support.h"

namespace {

// Requests never wait for a sync; the last one is served before the thread
// ends, and requests that came together share a sync.
TEST(BackgroundSync, RequestsAreServedAndTheLastBeforeTheEnd) {
  TempDir dir;
  int fd = ::open(dir.file("j").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  BackgroundSync never;
  request_sync(never);  // not started: nothing happens
  stop_sync(never);
  EXPECT_EQ(never.syncs, 0);

  BackgroundSync s;
  start_sync(s, fd);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(::write(fd, "x", 1), 1);
    request_sync(s);
  }
  stop_sync(s);
  EXPECT_GE(s.syncs, 1);
  EXPECT_LE(s.syncs, 100);
  EXPECT_FALSE(s.worker.joinable());
  ::close(fd);
}

}  // namespace
