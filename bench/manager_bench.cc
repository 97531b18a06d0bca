// The manager's long commands as the user runs them: each through its menu
// number on the headless back end, answers typed into its boxes, results
// printed into the work area. The bundled dictionary is loaded before each
// run and not timed.
//
//   Optimize, Expand          of the bundled dictionary
//   Count *, Find *           on it
//   Read/corpus               ../shared/data/corpus.txt into an empty user
//                             dictionary, the bundled one loaded (and not)
//   Build/wordlists           UserDic Read of the bundled word lists into
//                             empty dictionaries, Merge, Optimize: the base
//                             dictionary made from its lists
//
// KAVLIN_DIC, KAVLIN_CORPUS, KAVLIN_WORDLIST and KAVLIN_WORDLIST_EXTRA in the
// environment override the files.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "dict/enumerate.h"
#include "manager/dispatch.h"
#include "manager/startup.h"
#include "platform/exit.h"
#include "platform/headless.h"
#include "screen/input.h"

namespace {

const char* file_from(const char* variable, const char* fallback) {
  const char* v = std::getenv(variable);
  return v && *v ? v : fallback;
}
const char* dic_path() { return file_from("KAVLIN_DIC", KAVLIN_BENCH_DIC); }
const char* corpus_path() { return file_from("KAVLIN_CORPUS", KAVLIN_BENCH_CORPUS); }
const char* wordlist_path() { return file_from("KAVLIN_WORDLIST", KAVLIN_BENCH_WORDLIST); }
const char* extra_wordlist_path() { return file_from("KAVLIN_WORDLIST_EXTRA", KAVLIN_BENCH_WORDLIST_EXTRA); }

struct Ended {
  int status;
};
[[noreturn]] void throw_exit(int status) { throw Ended{status}; }

// A manager on the headless back end, in a scratch directory.
struct Bench {
  Headless h;
  std::unique_ptr<Manager> m;
  Bench() {
    m = std::make_unique<Manager>();
    m->dirs.program_dir = m->dirs.home_dir = std::filesystem::current_path().string() + "/";
    start_manager_screen(*m, headless_backend(h));
  }
  void answer(const std::string& text) {
    push_key(h, key::END);
    for (int i = 0; i < 60; ++i) push_key(h, key::BACKSPACE);
    for (char c : text) push_key(h, key::typed(c));
    push_key(h, key::ENTER);
  }
  void run(Command c) {
    run_command(*m, c);
    work_clear(m->v, m->work);
  }
  void load_bundled() {
    answer(dic_path());
    run(Command::load_base);
  }
};

// Each benchmark: `prepare` before every run (not timed), `command` timed.
template <class Prepare, class Command>
void timed(benchmark::State& state, Prepare prepare, Command command) {
  Bench b;
  for (auto _ : state) {
    state.PauseTiming();
    prepare(b);
    state.ResumeTiming();
    command(b);
  }
  state.counters["base_words"] = static_cast<double>(b.m->dict.base_count);
  state.counters["user_words"] = static_cast<double>(b.m->dict.user_count);
}

void BM_Optimize(benchmark::State& state) {
  timed(state, [](Bench& b) { b.load_bundled(); }, [](Bench& b) { b.run(Command::optimize_base); });
}

void BM_Expand(benchmark::State& state) {
  timed(state,
        [](Bench& b) {
          if (b.m->dict.base_count == 0) b.load_bundled();
          std::filesystem::remove("all.txt");
          b.answer("all.txt");
        },
        [](Bench& b) { b.run(Command::expand_base); });
}

void BM_Count(benchmark::State& state, Command count) {
  timed(state,
        [](Bench& b) {
          if (b.m->dict.base_count == 0) b.load_bundled();
          b.answer("*");
        },
        [count](Bench& b) { b.run(count); });
}

void BM_ReadCorpus(benchmark::State& state, bool with_base) {
  timed(state,
        [with_base](Bench& b) {
          // A full user dictionary moves into the base one: start afresh.
          clear_words(b.m->dict, WHICH_BOTH);
          if (with_base) b.load_bundled();
          b.answer(corpus_path());
        },
        [](Bench& b) { b.run(Command::read_user); });
}

void BM_BuildFromWordList(benchmark::State& state) {
  timed(state,
        [](Bench& b) {
          clear_words(b.m->dict, WHICH_BOTH);
          b.answer(wordlist_path());
          b.answer(extra_wordlist_path());
        },
        [](Bench& b) {
          b.run(Command::read_user);
          b.run(Command::read_user);
          b.run(Command::merge_user);
          b.run(Command::optimize_base);
        });
}

}  // namespace

int main(int argc, char** argv) {
  for (const char* f : {dic_path(), corpus_path(), wordlist_path(), extra_wordlist_path()})
    if (::access(f, R_OK) != 0) {
      std::fprintf(stderr, "manager_bench: cannot read \"%s\" (set KAVLIN_DIC, KAVLIN_CORPUS, KAVLIN_WORDLIST[_EXTRA])\n", f);
      return 1;
    }
  set_exit_handler(throw_exit);
  auto dir = std::filesystem::temp_directory_path() / ("vocabox-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);

  auto ms = benchmark::kMillisecond;
  benchmark::RegisterBenchmark("Optimize/bundled", BM_Optimize)->Unit(ms);
  benchmark::RegisterBenchmark("Expand/bundled", BM_Expand)->Unit(ms);
  benchmark::RegisterBenchmark("Count*/bundled", BM_Count, Command::count_base)->Unit(ms);
  benchmark::RegisterBenchmark("Find*/bundled", BM_Count, Command::find_base)->Unit(ms);
  benchmark::RegisterBenchmark("Read/corpus/bundled_loaded", BM_ReadCorpus, true)->Unit(ms);
  benchmark::RegisterBenchmark("Read/corpus/empty_base", BM_ReadCorpus, false)->Unit(ms);
  benchmark::RegisterBenchmark("Build/wordlists", BM_BuildFromWordList)->Unit(ms);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
}
