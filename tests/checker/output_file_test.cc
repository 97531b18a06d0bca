// How a checked file is replaced, and how it is left alone when it cannot be.
#include "checker/output_file.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

#include "check_fixture.h"

namespace {

using Output = CheckFixture;

const std::string TEXT = "Teh cat\n";

TEST_F(Output, BackupKeepsTheOldFileUnderItsBakName) {
  write_file(dir.file("in.bak"), "older backup\n");
  script.rules = {{"Teh", decided(1, "The")}};
  write_file(input, TEXT);
  ASSERT_EQ(::chmod(input.c_str(), 0640), 0);
  EXPECT_EQ(check_again(1 << 20, true), RunEnd::written);
  EXPECT_EQ(read_file(input), "The cat\n");
  EXPECT_EQ(read_file(dir.file("in.bak")), TEXT);
  struct stat st {};
  ASSERT_EQ(::stat(input.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_FALSE(exists("$k$.tmp"));
}

TEST_F(Output, NoBackupOfABakFile) {
  input = dir.file("notes.bak");
  script.rules = {{"Teh", decided(1, "The")}};
  EXPECT_EQ(check(TEXT, 1 << 20, true), RunEnd::written);
  EXPECT_EQ(read_file(input), "The cat\n");
  EXPECT_FALSE(exists("notes.bak.bak"));
}

// The link stays a link; the temporary file and the backup lie beside its target.
TEST_F(Output, ALinkedFileIsRewrittenWhereTheLinkPoints) {
  ASSERT_EQ(::mkdir(dir.file("real").c_str(), 0700), 0);
  write_file(dir.file("real/doc.txt"), TEXT);
  ASSERT_EQ(::symlink("real/doc.txt", input.c_str()), 0);
  script.rules = {{"Teh", decided(1, "The")}};
  EXPECT_EQ(check_again(1 << 20, true), RunEnd::written);
  struct stat st {};
  ASSERT_EQ(::lstat(input.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(read_file(dir.file("real/doc.txt")), "The cat\n");
  EXPECT_EQ(read_file(dir.file("real/doc.bak")), TEXT);
  EXPECT_FALSE(exists("in.bak"));
}

// Someone else saved the file while it was being checked.
TEST_F(Output, RefusesWhenTheInputChangedMeanwhile) {
  script.rules = {{"Teh", decided(1, "The")}};
  script.on_ask = [](Script& s, const std::string&) { write_file(s.input, "their version\n"); };
  EXPECT_EQ(check(TEXT), RunEnd::refused);
  EXPECT_EQ(read_file(input), "their version\n");
  EXPECT_EQ(read_file(dir.file("$k$.tmp")), "The cat\n");
  EXPECT_NE(message.find(dir.file("$k$.tmp")), std::string::npos) << message;
}

// A backup name taken by a directory: the input cannot be renamed.
TEST_F(Output, AFailedRenameLeavesTheInputAndKeepsTheWork) {
  ASSERT_EQ(::mkdir(dir.file("in.bak").c_str(), 0700), 0);
  write_file(dir.file("in.bak/x"), "");
  script.rules = {{"Teh", decided(1, "The")}};
  EXPECT_EQ(check(TEXT, 1 << 20, true), RunEnd::refused);
  EXPECT_EQ(read_file(input), TEXT);
  EXPECT_EQ(read_file(dir.file("$k$.tmp")), "The cat\n");
  EXPECT_NE(message.find(input), std::string::npos) << message;
  EXPECT_NE(message.find(dir.file("$k$.tmp")), std::string::npos) << message;
}

// An earlier run's temporary file, or a link in its place, is never overwritten.
TEST_F(Output, AnExistingTemporaryFileIsFatalAndNamed) {
  const std::string temp = dir.file("$k$.tmp");
  for (bool link : {false, true}) {
    ::unlink(temp.c_str());
    if (link) ASSERT_EQ(::symlink("elsewhere", temp.c_str()), 0);
    else write_file(temp, "earlier work\n");
    run = std::make_unique<CheckRun>();
    write_file(input, TEXT);
    std::string m = fatal_message([&] { check_again(); });
    EXPECT_NE(m.find(temp), std::string::npos) << m;
    EXPECT_EQ(read_file(input), TEXT);
    if (!link) {
      EXPECT_EQ(read_file(temp), "earlier work\n");
    }
    EXPECT_FALSE(exists("elsewhere"));
  }
}

TEST_F(Output, AReadOnlyDirectoryIsFatalAndLeavesTheInput) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  write_file(input, TEXT);
  ASSERT_EQ(::chmod(dir.path.c_str(), 0555), 0);
  std::string m = fatal_message([&] { check_again(); });
  ::chmod(dir.path.c_str(), 0700);
  EXPECT_NE(m.find("Can't create the temporary file"), std::string::npos) << m;
  EXPECT_EQ(read_file(input), TEXT);
}

}  // namespace

namespace {

// A full disk, as a file size limit in a child process: the write fails,
// the input stays as it was, and the run says so.
TEST_F(Output, AFullDiskLeavesTheInputAsItWas) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "Teh cat sat on the mat\n";  // 9 KB
  write_file(input, text);
  script.rules = {{"Teh", decided(4, "The")}};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    struct rlimit limit {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    RunEnd end = check_again();
    _exit(end == RunEnd::refused && !message.empty() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(input), text);
}

}  // namespace
