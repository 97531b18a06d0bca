// Replacement candidates for misspellings of growing length over the bundled
// dictionary: the time of one generation, which the user waits for before
// the candidates show.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "checker/candidates.h"
#include "dict/base_file.h"

namespace {

const char* dic_path() {
  const char* v = std::getenv("KAVLIN_DIC");
  return v && *v ? v : KAVLIN_BENCH_DIC;
}

DictTable& dictionary() {
  static DictTable t{kavlin_profile};
  static const bool loaded = (load_base_dictionary(t, dic_path()), true);
  (void)loaded;
  return t;
}

void BM_Candidates(benchmark::State& state, const char* word) {
  DictTable& t = dictionary();
  std::size_t found = 0;
  for (auto _ : state) {
    ReplacementCandidates r = generate_candidates(t, word);
    found = r.words.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["candidates"] = static_cast<double>(found);
}

void register_all() {
  const char* words[] = {"teh", "recieved", "responsibilitys", "counterrevolutionaryintellects"};
  for (const char* w : words) {
    std::string name = "Candidates/";
    name += std::to_string(std::char_traits<char>::length(w));
    name += "/";
    name += w;
    benchmark::RegisterBenchmark(name.c_str(), BM_Candidates, w)->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The loader ends the process on a missing file; say which one instead.
  if (::access(dic_path(), R_OK) != 0) {
    std::fprintf(stderr, "candidates_bench: cannot read dictionary \"%s\" (set KAVLIN_DIC)\n", dic_path());
    return 1;
  }
  register_all();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
