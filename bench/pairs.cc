// Two commands timed in turn, A B A B ..., from outside: wall time, CPU time
// (user + system of the child) and peak resident memory of every run, and
// the ratio A/B pair by pair. On a busy machine the speed drifts during a
// measurement; a pair's two runs see nearly the same machine, so the median
// of the pairs' ratios stays meaningful where the medians of the two
// commands alone would not.
//
// usage: pairs [-n RUNS] [-w WARMUP] -- COMMAND_A ... [--vs COMMAND_B ...]
//
// A word "<FILE" of a command is its standard input (otherwise /dev/null);
// what it prints goes to /dev/null. Without --vs only A is timed.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Command {
  std::vector<std::string> args;
  std::string input = "/dev/null";
};

struct Run {
  double wall_ms = 0, cpu_ms = 0, peak_kib = 0;
};

double ms_of(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

Run run_once(const Command& c) {
  std::vector<char*> argv;
  for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("pairs: fork");
    std::exit(1);
  }
  if (pid == 0) {
    int in = ::open(c.input.c_str(), O_RDONLY);
    int out = ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage u{};
  ::wait4(pid, &status, 0, &u);
  auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) >= 126) {
    std::fprintf(stderr, "pairs: %s did not run (status %d)\n", c.args[0].c_str(), status);
    std::exit(1);
  }
  Run r;
  r.wall_ms = std::chrono::duration<double, std::milli>(end - start).count();
  r.cpu_ms = ms_of(u.ru_utime) + ms_of(u.ru_stime);
  r.peak_kib = static_cast<double>(u.ru_maxrss);
  return r;
}

struct Spread {
  double min, median, max;
};

Spread spread(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {v.front(), median, v.back()};
}

void row(const char* name, const std::vector<double>& v, const char* format) {
  Spread s = spread(v);
  std::printf("%-14s", name);
  std::printf(format, s.median);
  std::printf(format, s.min);
  std::printf(format, s.max);
  std::printf("\n");
}

[[noreturn]] void usage() {
  std::fprintf(stderr, "usage: pairs [-n RUNS] [-w WARMUP] -- COMMAND_A ... [--vs COMMAND_B ...]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 11, warmup = 1, i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (i + 1 >= argc) usage();
    if (!std::strcmp(argv[i], "-n")) runs = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "-w")) warmup = std::atoi(argv[++i]);
    else usage();
  }
  if (i >= argc || runs < 1 || warmup < 0) usage();
  std::vector<Command> commands(1);
  for (++i; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--vs")) {
      commands.emplace_back();
      continue;
    }
    if (argv[i][0] == '<') commands.back().input = argv[i] + 1;
    else commands.back().args.push_back(argv[i]);
  }
  if (commands.size() > 2) usage();
  for (const Command& c : commands)
    if (c.args.empty()) usage();

  for (int w = 0; w < warmup; ++w)
    for (const Command& c : commands) run_once(c);
  std::vector<std::vector<Run>> got(commands.size());
  for (int r = 0; r < runs; ++r)
    for (std::size_t c = 0; c < commands.size(); ++c) got[c].push_back(run_once(commands[c]));

  std::printf("%-14s%12s%12s%12s   (%d runs%s)\n", "", "median", "min", "max", runs,
              commands.size() == 2 ? ", A and B in turn" : "");
  auto column = [&](std::size_t c, double Run::*field) {
    std::vector<double> v;
    for (const Run& r : got[c]) v.push_back(r.*field);
    return v;
  };
  const char* names[] = {"A", "B"};
  for (std::size_t c = 0; c < commands.size(); ++c) {
    std::string n = names[c];
    row((n + " wall ms").c_str(), column(c, &Run::wall_ms), "%12.2f");
    row((n + " cpu ms").c_str(), column(c, &Run::cpu_ms), "%12.2f");
    row((n + " peak KiB").c_str(), column(c, &Run::peak_kib), "%12.0f");
  }
  if (commands.size() == 2) {
    auto ratios = [&](double Run::*field) {
      std::vector<double> v;
      for (int r = 0; r < runs; ++r) v.push_back(got[0][r].*field / std::max(got[1][r].*field, 1e-9));
      return v;
    };
    row("A/B wall", ratios(&Run::wall_ms), "%12.4f");
    row("A/B cpu", ratios(&Run::cpu_ms), "%12.4f");
    row("A/B peak", ratios(&Run::peak_kib), "%12.4f");
  }
  return 0;
}
