// Replacement candidates for misspellings of growing length over the bundled
// dictionary, ranked and in byte order: the time of one generation, which
// the user waits for before the candidates show. Bad input too: a word of
// one repeated letter, code page 437 letters, all capitals.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/error.h"
#include "checker/candidates.h"
#include "dict/base_file.h"

namespace {

const char* dic_path() {
  const char* v = std::getenv("KAVLIN_DIC");
  return v && *v ? v : KAVLIN_BENCH_DIC;
}

const char* cmn_path() {
  const char* v = std::getenv("KAVLIN_CMN");
  return v && *v ? v : KAVLIN_BENCH_CMN;
}

// The dictionary, its commonness and the index, built once before the timing.
Suggester& suggester() {
  static DictTable t{kavlin_profile};
  static Commonness c;
  static Suggester s;
  if (!s.dict) {
    if (auto f = load_base_dictionary(t, dic_path())) raise_fault(*f);
    std::string problem;
    if (!load_commonness(c, cmn_path(), problem)) {
      std::fprintf(stderr, "candidates_bench: \"%s\": %s (set KAVLIN_CMN)\n", cmn_path(), problem.c_str());
      std::exit(1);
    }
    s.dict = &t;
    s.commonness = &c;
    ranked_suggestions(s, "teh");
  }
  return s;
}

void BM_Candidates(benchmark::State& state, const char* word, SuggestOrder order) {
  Suggester& s = suggester();
  std::size_t found = 0;
  for (auto _ : state) {
    ReplacementCandidates r = generate_candidates(s, word, order);
    found = r.words.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["candidates"] = static_cast<double>(found);
}

void register_all() {
  const char* words[] = {"teh", "recieved", "responsibilitys", "counterrevolutionaryintellects",
                         "counterrevolutionaryintellectualizationz", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                         "caf\x82ss", "RESPONSIBILITYS"};
  for (SuggestOrder order : {SuggestOrder::ranked, SuggestOrder::byte_order})
    for (const char* w : words) {
      std::string name = order == SuggestOrder::ranked ? "Ranked/" : "ByteOrder/";
      name += std::to_string(std::char_traits<char>::length(w));
      name += "/";
      name += w;
      benchmark::RegisterBenchmark(name.c_str(), BM_Candidates, w, order)->Unit(benchmark::kMicrosecond);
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
