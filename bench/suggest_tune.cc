// Tunes the rank weights on the pairs file by coordinate search: each
// weight in turn is scaled up and down, and a change is kept while it raises
// the share of corrections offered first (and, at equal first, among 16).
// `frequent` is left as it is: the pairs hold each correction about as
// often as any other, so only the running text of suggest_bench, where
// the is misspelled most, can tell its worth.
// The weights it ends with are printed as --set arguments for
// suggest_bench, to be copied into RankWeights by hand.
//
// usage: suggest_tune [THREADS] [ROUNDS]; KAVLIN_DIC, KAVLIN_CMN and
// KAVLIN_PAIRS as for suggest_bench.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/error.h"
#include "base/profile.h"
#include "bench/held_back.h"
#include "dict/base_file.h"
#include "suggest/suggest.h"

namespace {

const char* from_env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

struct Pair {
  std::string typed, meant;
};

struct Named {
  const char* name;
  float RankWeights::*weight = nullptr;
  float EditWeights::*edit = nullptr;
};

const Named NAMES[] = {
    {"transposition", nullptr, &EditWeights::transposition},
    {"vowel", nullptr, &EditWeights::vowel},
    {"neighbour_key", nullptr, &EditWeights::neighbour_key},
    {"sound", nullptr, &EditWeights::sound},
    {"doubled", nullptr, &EditWeights::doubled},
    {"apostrophe", nullptr, &EditWeights::apostrophe},
    {"slip", nullptr, &EditWeights::slip},
    {"missing", nullptr, &EditWeights::missing},
    {"extra", nullptr, &EditWeights::extra},
    {"y_to_ie", nullptr, &EditWeights::y_to_ie},
    {"rarity", &RankWeights::rarity},
    {"unlisted", &RankWeights::unlisted},
    {"sound_match", &RankWeights::sound_match},
    {"sound_near", &RankWeights::sound_near},
    {"second_edit", &RankWeights::second_edit},
    {"further_edit", &RankWeights::further_edit},
    {"far", &RankWeights::far},
    {"first_letter", &RankWeights::first_letter},
    {"last_letter", &RankWeights::last_letter},
    {"case_change", &RankWeights::case_change},
};

float& value(RankWeights& w, const Named& n) { return n.weight ? w.*n.weight : w.edit.*n.edit; }

// One checker per thread: lookups note where they matched in the table.
struct Worker {
  std::unique_ptr<DictTable> t = std::make_unique<DictTable>(kavlin_profile);
  Suggester s;
};

struct Result {
  int first = 0, among = 0;
  bool operator<(const Result& o) const { return first != o.first ? first < o.first : among < o.among; }
};

Result evaluate(std::vector<Worker>& workers, const std::vector<Pair>& pairs, const RankWeights& w) {
  std::vector<Result> part(workers.size());
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < workers.size(); ++k)
    threads.emplace_back([&, k] {
      workers[k].s.weights = w;
      for (std::size_t i = k; i < pairs.size(); i += workers.size()) {
        std::vector<std::string> got = ranked_suggestions(workers[k].s, pairs[i].typed.c_str());
        part[k].first += !got.empty() && got[0] == pairs[i].meant;
        part[k].among += std::find(got.begin(), got.end(), pairs[i].meant) != got.end();
      }
    });
  for (auto& t : threads) t.join();
  Result r;
  for (const auto& p : part) r.first += p.first, r.among += p.among;
  return r;
}

void print(const RankWeights& w, const Result& r, std::size_t pairs) {
  std::printf("first %.2f %%, among 16 %.2f %%:", 100.0 * r.first / pairs, 100.0 * r.among / pairs);
  for (const auto& n : NAMES) std::printf(" --set %s=%.3g", n.name, value(const_cast<RankWeights&>(w), n));
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int threads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::vector<Pair> pairs;
  std::ifstream in(from_env("KAVLIN_PAIRS", KAVLIN_BENCH_PAIRS));
  std::size_t line_number = 0;
  for (std::string line; std::getline(in, line); ++line_number)
    if (std::size_t tab = line.find('\t'); tab != std::string::npos && !held_back(line_number))
      pairs.push_back({line.substr(0, tab), line.substr(tab + 1)});
  Commonness commonness;
  std::string problem;
  if (pairs.empty() || !load_commonness(commonness, from_env("KAVLIN_CMN", KAVLIN_BENCH_CMN), problem)) {
    std::fprintf(stderr, "suggest_tune: no pairs, or no commonness file (%s)\n", problem.c_str());
    return 1;
  }
  std::vector<Worker> workers(threads);
  for (auto& w : workers) {
    if (auto f = load_base_dictionary(*w.t, from_env("KAVLIN_DIC", KAVLIN_BENCH_DIC))) raise_fault(*f);
    w.s.dict = w.t.get();
    w.s.commonness = &commonness;
  }
  RankWeights best;
  Result best_r = evaluate(workers, pairs, best);
  print(best, best_r, pairs.size());
  float step = 0.3f;
  for (int round = 0; round < rounds; ++round, step *= 0.6f)
    for (const auto& n : NAMES)
      for (float factor : {1 + step, 1 / (1 + step)}) {
        RankWeights trial = best;
        float& v = value(trial, n);
        v = v == 0 ? 0.05f : v * factor;
        Result r = evaluate(workers, pairs, trial);
        if (best_r < r) {
          best = trial, best_r = r;
          print(best, best_r, pairs.size());
          break;
        }
      }
  print(best, best_r, pairs.size());
  return 0;
}
