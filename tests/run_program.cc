/*
 * Runs a program to its end in a child process with its standard streams on files in the working
 * directory, then reads its output back and deletes the files.
 */
#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// A file that cannot be opened gives an empty string, as when the child failed before creating it.
std::string slurp(const std::string& path) {
  std::string s;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
  }
  return s;
}

}  // namespace

RunResult run_program(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                      const std::string& input) {
  // Files in place of pipes: no deadlock however much the program writes.
  std::string in = cwd + "/.stdin", out = cwd + "/.stdout", err = cwd + "/.stderr";
  if (std::FILE* f = std::fopen(in.c_str(), "wb")) {
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
  }
  RunResult r;
  pid_t pid = ::fork();
  if (pid == 0) {
    // The stream paths begin with cwd but are opened after this change of directory, so cwd must
    // be absolute.
    if (::chdir(cwd.c_str()) != 0) _exit(127);
    int fd0 = ::open(in.c_str(), O_RDONLY), fd1 = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
        fd2 = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd0, 0), ::dup2(fd1, 1), ::dup2(fd2, 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // As in a shell, death by a signal gives 128 plus its number: SIGSEGV, 11, gives 139.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = slurp(out);
  r.err = slurp(err);
  for (const auto& p : {in, out, err}) std::filesystem::remove(p);
  return r;
}
