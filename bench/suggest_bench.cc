// Replacement candidates scored on real misspellings: for every pair of
// misspellings-dev.tsv, whether the checker flags the misspelling, whether
// the correction comes first and whether it is among the 16 offered; the
// time of each word, the index build and its memory. aspell and hunspell
// are scored on the same words through their pipe modes ("-a"), when they
// are installed.
//
// usage: suggest_bench [--byte-order] [--no-peers] [--set NAME=VALUE]... [--misses N] [--plants N]
// KAVLIN_DIC, KAVLIN_CMN and KAVLIN_PAIRS in the environment override the
// dictionary, the commonness file and the pairs file.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "base/char_class.h"
#include "base/error.h"
#include "base/profile.h"
#include "bench/held_back.h"
#include "dict/base_file.h"
#include "scan/document.h"
#include "suggest/suggest.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* from_env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

struct Pair {
  std::string typed, meant;
};

std::vector<Pair> read_pairs(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "suggest_bench: cannot read \"%s\" (set KAVLIN_PAIRS)\n", path);
    std::exit(1);
  }
  std::vector<Pair> pairs;
  std::string line;
  while (std::getline(in, line)) {
    std::size_t tab = line.find('\t');
    if (tab != std::string::npos) pairs.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return pairs;
}

// The words of a line the scanner reports as unknown.
std::vector<std::string> unknown_words(DictTable& t, TextLine& line) {
  static DocumentReader d;
  d.sc.dict = &t;
  hand_over_line(d, line);
  std::string text = scan_text(line);
  std::vector<std::string> out;
  int pos = 0;
  FoundWord f;
  while (next_word(d, text, pos, WordTest::unknown, f)) out.emplace_back(f.word);
  return out;
}

// The scanner's verdict on a line that holds only the word.
bool flagged(DictTable& t, const std::string& word) {
  TextLine line;
  line.text = word;
  return !unknown_words(t, line).empty();
}

struct Score {
  int pairs = 0, detected = 0, first = 0, among = 0;
  void add(bool detected_, const std::vector<std::string>& offered, const std::string& meant) {
    ++pairs;
    detected += detected_;
    auto at = std::find(offered.begin(), offered.end(), meant);
    first += !offered.empty() && offered[0] == meant;
    among += at != offered.end() && at - offered.begin() < MAX_SUGGESTIONS;
  }
};

double percent(int n, int of) { return of ? 100.0 * n / of : 0; }

void print_score(const char* who, const Score& s, const char* timing) {
  std::printf("%-22s detected %6.2f %%   first %5.1f %%   among 16 %5.1f %%   %s\n", who,
              percent(s.detected, s.pairs), percent(s.first, s.pairs), percent(s.among, s.pairs), timing);
}

// CPU time of the process: on a busy machine the wall time also holds the
// waits for a core.
double cpu_ms() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

long peak_rss_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// One peer through its ispell pipe mode: every word on a line of its own
// (behind '^', so that no word reads as a command), one answer block each.
bool score_peer(const char* who, const std::string& command, const std::vector<Pair>& pairs) {
  char in_path[] = "/tmp/suggest_bench_XXXXXX";
  int fd = mkstemp(in_path);
  if (fd < 0) return false;
  std::string input;
  for (const auto& p : pairs) input += "^" + p.typed + "\n";
  bool written = write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size());
  close(fd);
  std::string cmd = command + " < " + in_path + " 2>/dev/null";
  auto start = Clock::now();
  std::FILE* out = written ? popen(cmd.c_str(), "r") : nullptr;
  if (!out) {
    unlink(in_path);
    return false;
  }
  Score s;
  std::vector<std::string> answer;  // the lines of one block
  char buf[1 << 14];
  std::size_t next = 0;
  bool banner = true, detected = false;
  while (std::fgets(buf, sizeof buf, out)) {
    std::string line(buf);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (banner) {
      banner = false;
      continue;
    }
    if (!line.empty()) {
      answer.push_back(line);
      continue;
    }
    if (next >= pairs.size()) break;
    std::vector<std::string> offered;
    detected = false;
    for (const auto& a : answer) {
      if (a[0] == '&' || a[0] == '#' || a[0] == '?') detected = true;
      std::size_t colon = a.find(": ");
      if (a[0] != '&' || colon == std::string::npos || !offered.empty()) continue;
      for (std::size_t p = colon + 2; p < a.size();) {
        std::size_t comma = a.find(", ", p);
        offered.push_back(a.substr(p, comma == std::string::npos ? std::string::npos : comma - p));
        p = comma == std::string::npos ? a.size() : comma + 2;
      }
    }
    s.add(detected, offered, pairs[next++].meant);
    answer.clear();
  }
  int rc = pclose(out);
  unlink(in_path);
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (rc != 0 || s.pairs != static_cast<int>(pairs.size())) {
    std::printf("%-22s not run (\"%s\" answered %d of %zu words)\n", who, command.c_str(), s.pairs, pairs.size());
    return false;
  }
  char timing[96];
  std::snprintf(timing, sizeof timing, "%.2f ms a word, the whole run", ms / s.pairs);
  print_score(who, s, timing);
  return true;
}

// A word of running text: a run of ASCII letters and apostrophes, outer
// apostrophes left out.
struct Occurrence {
  std::uint32_t line, start, length;
};

std::vector<Occurrence> words_of(const std::vector<std::string>& lines) {
  std::vector<Occurrence> out;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::string& t = lines[l];
    for (std::size_t i = 0; i < t.size();) {
      auto in_word = [&](std::size_t k) { return is_ascii_letter(static_cast<unsigned char>(t[k])) || t[k] == '\''; };
      if (!in_word(i)) {
        ++i;
        continue;
      }
      std::size_t b = i;
      while (i < t.size() && in_word(i)) ++i;
      std::size_t e = i;
      while (b < e && t[b] == '\'') ++b;
      while (e > b && t[e - 1] == '\'') --e;
      if (e > b)
        out.push_back({static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(e - b)});
    }
  }
  return out;
}

std::string capitalized(std::string w) {
  if (!w.empty() && is_ascii_lower(static_cast<unsigned char>(w[0]))) w[0] = static_cast<char>(w[0] - 'a' + 'A');
  return w;
}

// Misspellings as real typing makes them: an occurrence of a correction of
// the pairs is drawn from the corpus at random, each as likely as any
// other, so that a word is misspelled as often as it is written (the most,
// none more), and one of that word's misspellings takes its place in its
// line, capitalized where the word was. The scanner must find it in the
// line, and the first candidate must be the word that stood there.
void score_planted(Suggester& s, const std::vector<Pair>& pairs, const char* corpus_path, int plants) {
  std::ifstream in(corpus_path, std::ios::binary);
  if (!in) {
    std::printf("in running text: not run (cannot read \"%s\"; set KAVLIN_CORPUS)\n", corpus_path);
    return;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::map<std::string, std::vector<std::string>> typos;  // by correction, and by its capitalized form
  for (const auto& p : pairs) {
    typos[p.meant].push_back(p.typed);
    if (is_ascii_lower(static_cast<unsigned char>(p.meant[0])))
      typos[capitalized(p.meant)].push_back(capitalized(p.typed));
  }
  std::vector<Occurrence> chances;
  for (const Occurrence& o : words_of(lines))
    if (typos.count(lines[o.line].substr(o.start, o.length))) chances.push_back(o);
  if (chances.empty()) return;
  std::mt19937 random(20270104);  // fixed: every run plants the same words
  Score score;
  std::map<std::string, int> misses;
  for (int k = 0; k < plants; ++k) {
    const Occurrence o = chances[random() % chances.size()];
    const std::string meant = lines[o.line].substr(o.start, o.length);
    const std::vector<std::string>& ways = typos[meant];
    const std::string typed = ways[random() % ways.size()];
    TextLine line;
    line.text = lines[o.line];
    line.text.replace(o.start, o.length, typed);
    bool detected = false;
    for (const std::string& w : unknown_words(*s.dict, line)) detected = detected || w == typed;
    const std::vector<std::string> got = detected ? ranked_suggestions(s, typed.c_str()) : std::vector<std::string>{};
    score.add(detected, got, meant);
    if (got.empty() || got[0] != meant) ++misses[typed + " -> " + meant + (got.empty() ? "" : " (" + got[0] + ")")];
  }
  char what[64];
  std::snprintf(what, sizeof what, "(%d plants)", plants);
  print_score("in running text", score, what);
  std::vector<std::pair<int, std::string>> worst;
  for (const auto& m : misses) worst.push_back({-m.second, m.first});
  std::sort(worst.begin(), worst.end());
  std::printf("  missed most:");
  for (std::size_t i = 0; i < worst.size() && i < 8; ++i)
    std::printf(" %s x%d;", worst[i].second.c_str(), -worst[i].first);
  std::printf("\n");
}

bool set_weight(RankWeights& w, const std::string& assignment) {
  struct Named {
    const char* name;
    float* value;
  };
  const Named names[] = {
      {"transposition", &w.edit.transposition}, {"vowel", &w.edit.vowel},
      {"neighbour_key", &w.edit.neighbour_key}, {"sound", &w.edit.sound},
      {"doubled", &w.edit.doubled},             {"apostrophe", &w.edit.apostrophe},
      {"slip", &w.edit.slip},                   {"other", &w.edit.other},
      {"y_to_ie", &w.edit.y_to_ie},
      {"missing", &w.edit.missing},             {"extra", &w.edit.extra},
      {"unlisted", &w.unlisted},                {"frequent", &w.frequent},
      {"rarity", &w.rarity},                    {"sound_match", &w.sound_match},
      {"sound_near", &w.sound_near},            {"second_edit", &w.second_edit},
      {"further_edit", &w.further_edit},
      {"far", &w.far},                          {"first_letter", &w.first_letter},
      {"last_letter", &w.last_letter},
      {"case_change", &w.case_change},
  };
  std::size_t eq = assignment.find('=');
  for (const auto& n : names)
    if (eq != std::string::npos && assignment.compare(0, eq, n.name) == 0 && std::strlen(n.name) == eq) {
      *n.value = std::strtof(assignment.c_str() + eq + 1, nullptr);
      return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  SuggestOrder order = SuggestOrder::ranked;
  bool peers = true;
  int show_misses = 0;
  int plants = 20000;
  RankWeights weights;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--byte-order") {
      order = SuggestOrder::byte_order;
    } else if (a == "--no-peers") {
      peers = false;
    } else if (a == "--plants" && i + 1 < argc) {
      plants = std::atoi(argv[++i]);
    } else if (a == "--misses" && i + 1 < argc) {
      show_misses = std::atoi(argv[++i]);
    } else if (a == "--set" && i + 1 < argc && set_weight(weights, argv[i + 1])) {
      ++i;
    } else {
      std::fprintf(stderr,
                   "usage: suggest_bench [--byte-order] [--no-peers] [--set NAME=VALUE]... [--misses N] [--plants N]\n");
      return 2;
    }
  }
  const char* dic = from_env("KAVLIN_DIC", KAVLIN_BENCH_DIC);
  const char* cmn = from_env("KAVLIN_CMN", KAVLIN_BENCH_CMN);
  const std::vector<Pair> pairs = read_pairs(from_env("KAVLIN_PAIRS", KAVLIN_BENCH_PAIRS));
  if (::access(dic, R_OK) != 0) {  // the loader ends the process; say which file instead
    std::fprintf(stderr, "suggest_bench: cannot read dictionary \"%s\" (set KAVLIN_DIC)\n", dic);
    return 1;
  }
  auto t = std::make_unique<DictTable>(kavlin_profile);
  if (auto f = load_base_dictionary(*t, dic)) raise_fault(*f);
  Commonness commonness;
  std::string problem;
  if (!load_commonness(commonness, cmn, problem)) {
    std::fprintf(stderr, "suggest_bench: commonness file \"%s\": %s (set KAVLIN_CMN)\n", cmn, problem.c_str());
    return 1;
  }

  Suggester s;
  s.dict = t.get();
  s.commonness = &commonness;
  s.weights = weights;
  const long rss_before = peak_rss_kb();
  auto start = Clock::now();
  const double cpu_start = cpu_ms();
  build_word_index(s.index, *t, commonness);
  const double index_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("index: %zu forms, %zu trie nodes, built in %.1f ms (%.1f ms of CPU), %.1f MiB "
              "(peak resident +%.1f MiB)\n",
              s.index.forms.size(), s.index.trie.size(), index_ms, cpu_ms() - cpu_start,
              index_bytes(s.index) / 1048576.0, (peak_rss_kb() - rss_before) / 1024.0);

  // Tuning (suggest_tune) sees only the tuning part; the held-back part
  // says whether what it found holds on pairs it never saw.
  Score score, part[2], by_edits[3];
  int empty_lists = 0;  // words of 4 letters or more without a candidate
  double total_ms = 0, worst_ms = 0, cpu_total = 0, worst_cpu = 0;
  std::string worst_word;
  int misses = 0;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    const bool detected = flagged(*t, p.typed);
    auto t0 = Clock::now();
    const double cpu0 = cpu_ms();
    Suggestions got = suggest(s, p.typed.c_str(), order);
    cpu_total += cpu_ms() - cpu0;
    worst_cpu = std::max(worst_cpu, cpu_ms() - cpu0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    total_ms += ms;
    if (ms > worst_ms) worst_ms = ms, worst_word = p.typed;
    score.add(detected, got.words, p.meant);
    part[held_back(i)].add(detected, got.words, p.meant);
    by_edits[unit_edits(p.typed.c_str(), p.meant.c_str(), 3) - 1].add(detected, got.words, p.meant);
    if (got.words.empty() && p.typed.size() >= 4) {
      ++empty_lists;
      if (show_misses) std::printf("no candidate: %s\n", p.typed.c_str());
    }
    if (!detected && show_misses) std::printf("not flagged: %s\n", p.typed.c_str());
    if (misses < show_misses && (got.words.empty() || got.words[0] != p.meant)) {
      ++misses;
      std::printf("miss: %s -> %s:", p.typed.c_str(), p.meant.c_str());
      for (std::size_t i = 0; i < got.words.size() && i < 6; ++i) std::printf(" %s", got.words[i].c_str());
      std::printf("\n");
    }
  }
  char timing[160];
  // The worst CPU time too: on a shared machine one wait for a core can
  // make the worst wall time of the run.
  std::snprintf(timing, sizeof timing, "%.3f ms a word (%.3f of CPU), worst %.2f ms (%s; %.2f of CPU)",
                total_ms / pairs.size(), cpu_total / pairs.size(), worst_ms, worst_word.c_str(), worst_cpu);
  print_score(order == SuggestOrder::ranked ? "kavlin, ranked" : "kavlin, byte order", score, timing);
  print_score("  tuning part", part[0], "");
  print_score("  held-back part", part[1], "(every 5th pair)");
  const char* classes[] = {"  one edit away", "  two edits away", "  three or more"};
  for (int e = 0; e < 3; ++e) {
    char count[32];
    std::snprintf(count, sizeof count, "(%d pairs)", by_edits[e].pairs);
    print_score(classes[e], by_edits[e], count);
  }
  std::printf("words of 4 letters or more without a candidate: %d\n", empty_lists);
  if (plants) score_planted(s, pairs, from_env("KAVLIN_CORPUS", KAVLIN_BENCH_CORPUS), plants);
  if (peers) {
    score_peer("aspell -a", "aspell -a -d en_US", pairs);
    score_peer("hunspell -a", "hunspell -a -d en_US", pairs);
  }
  return 0;
}
