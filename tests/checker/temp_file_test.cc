// The temporary file of a run against the runs around it: signals, kills,
// a second kavlin on the same file, two files of one folder at once.
#include "checker/temp_file.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>

#include "check_fixture.h"

namespace {

struct TempFile : CheckFixture {
  std::string text;  // more than the ring keeps, so that output is written before the word
  pid_t child = -1;
  TempFile() {
    for (int i = 0; i < 8000; ++i) text += "the cat sat on the mat\n";  // 184 KB
    text += "Teh end\n";
  }
  ~TempFile() override {
    if (child > 0) ::kill(child, SIGKILL), ::waitpid(child, nullptr, 0);
  }
  // A run in a child process that waits at its first word until a signal
  // comes; returns once the child is there.
  void start_waiting_run() {
    write_file(input, text);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    child = ::fork();
    if (child == 0) {
      struct rlimit no_core {0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      ::close(ready[0]);
      static int ready_fd;
      ready_fd = ready[1];
      script.on_ask = [](Script&, const std::string&) {
        [[maybe_unused]] ssize_t r = ::write(ready_fd, "x", 1);
        for (;;) ::pause();
      };
      check_again(4096);
      _exit(0);
    }
    ::close(ready[1]);
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
  }
  int end_child(int sig) {
    ::kill(child, sig);
    int status = 0;
    ::waitpid(child, &status, 0);
    child = -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  }
  // Another run in the same folder, start to end.
  void check_in_the_folder_again() {
    run = std::make_unique<CheckRun>();
    script.rules = {{"Teh", decided(DEC_REPLACE, "The")}};
    EXPECT_EQ(check_again(), RunEnd::written) << message;
    EXPECT_EQ(read_file(input).substr(text.size() - 8), "The end\n");
  }
};

TEST_F(TempFile, SignalsThatEndTheRunRemoveIt) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    start_waiting_run();
    ASSERT_TRUE(std::filesystem::exists(temp_name_for(input)));
    EXPECT_EQ(end_child(sig), sig);
    EXPECT_EQ(read_file(input), text);
    EXPECT_EQ(names_in(dir.path), (std::vector<std::string>{"in.txt"}));
  }
  check_in_the_folder_again();
}

// A kill leaves the partial output; the next run keeps it and goes on.
TEST_F(TempFile, AfterAKillTheNextRunKeepsThePartialOutput) {
  start_waiting_run();
  EXPECT_EQ(end_child(SIGKILL), SIGKILL);
  std::string partial = read_file(temp_name_for(input));
  EXPECT_FALSE(partial.empty());
  EXPECT_EQ(text.compare(0, partial.size(), partial), 0);  // the lines before the word, as they were
  check_in_the_folder_again();
  EXPECT_EQ(read_file(input + ".interrupted"), partial);
  ASSERT_FALSE(script.messages.empty());
  EXPECT_NE(script.messages.front().find("kept as \"" + input + ".interrupted\""), std::string::npos);
}

// While one kavlin checks a file a second is refused; another file of the
// same folder can be checked at the same time.
TEST_F(TempFile, AFileBeingCheckedIsRefusedAndItsNeighbourIsNot) {
  start_waiting_run();
  auto second = std::make_unique<CheckRun>();
  std::string m = fatal_message([&] { check_file(*second, input, false, message); });
  EXPECT_EQ(m, "\"" + input + "\" is being checked now by another kavlin.");
  EXPECT_TRUE(std::filesystem::exists(temp_name_for(input)));  // still the other run's

  input = dir.file("neighbour.txt");
  script.input = input;
  run = std::make_unique<CheckRun>();
  script.rules = {{"Teh", decided(DEC_REPLACE, "The")}};
  EXPECT_EQ(check("Teh neighbour\n"), RunEnd::written);
  EXPECT_EQ(read_file(input), "The neighbour\n");
  EXPECT_EQ(end_child(SIGTERM), SIGTERM);
  EXPECT_FALSE(std::filesystem::exists(temp_name_for(dir.file("in.txt"))));
}

}  // namespace
