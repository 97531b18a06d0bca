// How a checked file is replaced, and how it is left alone when it cannot be.
#include "checker/output_file.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>

#include "check_fixture.h"
#include "checker/temp_file.h"
#include "platform/file_steps.h"

namespace {

using Output = CheckFixture;

const std::string TEXT = "Teh cat\n";

std::string temp_of(const std::string& path) { return temp_name_for(path); }

ino_t inode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// paper.tex and paper.txt keep a backup each, under their whole names; the
// backup is the old file itself, linked before the new one took its name.
TEST_F(Output, BackupsAreNamedAfterTheWholeName) {
  script.rules = {{"Teh", decided(DEC_REPLACE, "The")}};
  for (const char* name : {"paper.tex", "paper.txt"}) {
    input = dir.file(name);
    write_file(input, std::string(name) + ": " + TEXT);
    ASSERT_EQ(::chmod(input.c_str(), 0640), 0);
    ino_t old = inode(input);
    run = std::make_unique<CheckRun>();
    EXPECT_EQ(check_again(1 << 20, true), RunEnd::written) << message;
    EXPECT_EQ(read_file(input), std::string(name) + ": The cat\n");
    EXPECT_EQ(read_file(input + ".bak"), std::string(name) + ": " + TEXT);
    EXPECT_EQ(inode(input + ".bak"), old);
    struct stat st {};
    ASSERT_EQ(::stat(input.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  EXPECT_EQ(names_in(dir.path), (std::vector<std::string>{"paper.tex", "paper.tex.bak", "paper.txt", "paper.txt.bak"}));
  // The next run replaces the older backup.
  input = dir.file("paper.tex");
  write_file(input, "Teh second\n");
  run = std::make_unique<CheckRun>();
  EXPECT_EQ(check_again(1 << 20, true), RunEnd::written);
  EXPECT_EQ(read_file(input + ".bak"), "Teh second\n");
}

TEST_F(Output, NoBackupOfABakFile) {
  input = dir.file("notes.bak");
  script.rules = {{"Teh", decided(DEC_REPLACE, "The")}};
  EXPECT_EQ(check(TEXT, 1 << 20, true), RunEnd::written);
  EXPECT_EQ(read_file(input), "The cat\n");
  EXPECT_EQ(names_in(dir.path), (std::vector<std::string>{"notes.bak"}));
}

int links_fail(FileStep step) { return step == FileStep::link ? EPERM : 0; }

// On a file system without hard links the backup is a copy, times and all.
TEST_F(Output, WithoutLinksTheBackupIsACopy) {
  script.rules = {{"Teh", decided(DEC_REPLACE, "The")}};
  write_file(input, TEXT);
  timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, input.c_str(), times, 0), 0);
  set_file_step_hook(links_fail);
  RunEnd end = check_again(1 << 20, true);
  set_file_step_hook(nullptr);
  EXPECT_EQ(end, RunEnd::written) << message;
  EXPECT_EQ(read_file(input + ".bak"), TEXT);
  struct stat st {};
  ASSERT_EQ(::stat((input + ".bak").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(st.st_nlink, 1u);
  EXPECT_EQ(names_in(dir.path), (std::vector<std::string>{"in.txt", "in.txt.bak"}));
}

// The link stays a link; the temporary file and the backup lie beside its target.
TEST_F(Output, ALinkedFileIsRewrittenWhereTheLinkPoints) {
  ASSERT_EQ(::mkdir(dir.file("real").c_str(), 0700), 0);
  write_file(dir.file("real/doc.txt"), TEXT);
  ASSERT_EQ(::symlink("real/doc.txt", input.c_str()), 0);
  script.rules = {{"Teh", decided(DEC_REPLACE, "The")}};
  EXPECT_EQ(check_again(1 << 20, true), RunEnd::written);
  struct stat st {};
  ASSERT_EQ(::lstat(input.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(read_file(dir.file("real/doc.txt")), "The cat\n");
  EXPECT_EQ(read_file(dir.file("real/doc.txt.bak")), TEXT);
  EXPECT_EQ(names_in(dir.path), (std::vector<std::string>{"in.txt", "real"}));
}

// When the result cannot take the input's place it is kept beside it, whole,
// under a name the message gives; nothing is left in the temporary file's way.
TEST_F(Output, AResultThatCannotTakeThePlaceIsKeptBeside) {
  script.rules = {{"Teh", decided(DEC_REPLACE, "The")}};
  // Someone else saved the file while it was being checked.
  script.on_ask = [](Script& s, const std::string&) { write_file(s.input, "their version\n"); };
  EXPECT_EQ(check(TEXT), RunEnd::refused);
  EXPECT_EQ(read_file(input), "their version\n");
  EXPECT_EQ(read_file(input + ".corrected"), "The cat\n");
  EXPECT_NE(message.find("changed by someone else"), std::string::npos) << message;
  EXPECT_NE(message.find("\"" + input + ".corrected\""), std::string::npos) << message;
  // A backup name taken by a directory: no backup, so no replacement.
  script.on_ask = nullptr;
  ASSERT_EQ(::mkdir((input + ".bak").c_str(), 0700), 0);
  write_file(input + ".bak/x", "");
  run = std::make_unique<CheckRun>();
  EXPECT_EQ(check(TEXT, 1 << 20, true), RunEnd::refused);
  EXPECT_EQ(read_file(input), TEXT);
  EXPECT_EQ(read_file(input + ".corrected.2"), "The cat\n");
  EXPECT_NE(message.find("Can't make the backup \"" + input + ".bak\""), std::string::npos) << message;
  EXPECT_NE(message.find("\"" + input + ".corrected.2\""), std::string::npos) << message;
  EXPECT_FALSE(std::filesystem::exists(temp_of(input)));
}

// What stands where the temporary file goes and is not one of ours is
// never followed, written, moved or removed.
TEST_F(Output, WhatIsNotOurTemporaryFileIsRefusedAndLeftAlone) {
  const std::string temp = temp_of(input);
  struct Case {
    const char* what;
    void (*make)(const std::string& temp);
  } cases[] = {
      {"a symbolic link", [](const std::string& t) { ASSERT_EQ(::symlink("elsewhere", t.c_str()), 0); }},
      {"a directory", [](const std::string& t) { ASSERT_EQ(::mkdir(t.c_str(), 0700), 0); }},
      {"a file with other names", [](const std::string& t) {
         write_file(t + ".other", "work\n");
         ASSERT_EQ(::link((t + ".other").c_str(), t.c_str()), 0);
       }},
      {"not a regular file", [](const std::string& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }},
      {"another user's file", [](const std::string& t) {
         write_file(t, "theirs\n");
         if (::chown(t.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot give a file away";
       }},
  };
  write_file(input, TEXT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(temp);
    c.make(temp);
    run = std::make_unique<CheckRun>();
    std::string m = fatal_message([&] { check_again(); });
    EXPECT_NE(m.find("\"" + temp + "\" is " + c.what), std::string::npos) << m;
    EXPECT_EQ(read_file(input), TEXT);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere")));
    EXPECT_FALSE(std::filesystem::exists(input + ".interrupted"));
  }
}

// A temporary file no running process holds is an interrupted run's: its
// output is kept (an empty one removed), and the run goes on.
TEST_F(Output, AnInterruptedRunsOutputIsKeptAndTheRunGoesOn) {
  const std::string temp = temp_of(input);
  script.rules = {{"Teh", decided(DEC_REPLACE, "The")}};
  for (const char* kept : {".interrupted", ".interrupted.2"}) {
    write_file(temp, "partial work\n");
    run = std::make_unique<CheckRun>();
    EXPECT_EQ(check(TEXT), RunEnd::written);
    EXPECT_EQ(read_file(input), "The cat\n");
    EXPECT_EQ(read_file(input + kept), "partial work\n");
    ASSERT_FALSE(script.messages.empty());
    EXPECT_NE(script.messages.front().find("\"" + input + kept + "\""), std::string::npos) << script.messages.front();
    script.messages.clear();
  }
  write_file(temp, "");
  run = std::make_unique<CheckRun>();
  EXPECT_EQ(check(TEXT), RunEnd::written);
  ASSERT_FALSE(script.messages.empty());
  EXPECT_NE(script.messages.front().find("Removed the empty temporary file"), std::string::npos);
  EXPECT_EQ(names_in(dir.path), (std::vector<std::string>{"in.txt", "in.txt.interrupted", "in.txt.interrupted.2"}));
}

// A failed write never leaves an incomplete file that looks like the work.
TEST_F(Output, AFailedWriteRemovesTheUnfinishedOutput) {
  for (FileStep failing : {FileStep::write, FileStep::fsync, FileStep::chmod}) {
    static FileStep step;
    step = failing;
    script.rules = {{"Teh", decided(DEC_REPLACE, "The")}};
    write_file(input, TEXT);
    run = std::make_unique<CheckRun>();
    set_file_step_hook([](FileStep s) { return s == step ? ENOSPC : 0; });
    RunEnd end = check_again();
    set_file_step_hook(nullptr);
    EXPECT_EQ(end, RunEnd::refused);
    EXPECT_EQ(read_file(input), TEXT);
    EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
    EXPECT_NE(message.find("the unfinished output is removed"), std::string::npos) << message;
    EXPECT_EQ(names_in(dir.path), (std::vector<std::string>{"in.txt"}));
  }
}

// A folder where nothing can be created is named, with the reason.
TEST_F(Output, AReadOnlyFolderIsNamed) {
  write_file(input, TEXT);
  set_file_step_hook([](FileStep s) { return s == FileStep::create ? EROFS : 0; });
  std::string m = fatal_message([&] { check_again(); });
  set_file_step_hook(nullptr);
  EXPECT_EQ(m, "The folder \"" + dir.path + "/\" is read-only (Read-only file system): kavlin writes the checked "
               "file anew in its folder.");
}

// Root is not bound by the folder's mode: the run is then made as "nobody".
TEST_F(Output, AReadOnlyDirectoryIsFatalAndLeavesTheInput) {
  write_file(input, TEXT);
  ASSERT_EQ(::chmod(dir.path.c_str(), 0555), 0);
  std::optional<std::string> m = as_unprivileged([&] { return fatal_message([&] { check_again(); }); });
  ::chmod(dir.path.c_str(), 0700);
  ASSERT_TRUE(m) << "no unprivileged user to run as";
  EXPECT_NE(m->find("The folder \"" + dir.path + "/\" is read-only"), std::string::npos) << *m;
  EXPECT_EQ(read_file(input), TEXT);
  EXPECT_EQ(names_in(dir.path), std::vector<std::string>{"in.txt"});
}

// A full disk, as a file size limit in a child process: the write fails,
// the input stays as it was, and the run says so.
TEST_F(Output, AFullDiskLeavesTheInputAsItWas) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "Teh cat sat on the mat\n";  // 9 KB
  write_file(input, text);
  script.rules = {{"Teh", decided(DEC_REPLACE_ALL, "The")}};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    struct rlimit limit {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    RunEnd end = check_again();
    _exit(end == RunEnd::refused && message.find("unfinished output is removed") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(input), text);
  EXPECT_EQ(names_in(dir.path), (std::vector<std::string>{"in.txt"}));
}

}  // namespace
