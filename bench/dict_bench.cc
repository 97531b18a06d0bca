// Our dictionary side by side with aspell and hunspell on the same input:
// memory held by a loaded dictionary, load time, and lookup rate over the
// shared English corpus.

#include <aspell.h>
#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "base/error.h"
#include "dict/base_file.h"
#include "dict/knows.h"
#include "dict/table.h"

namespace {

const char* env_or(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

const char* dic_path() { return env_or("KAVLIN_DIC", KAVLIN_BENCH_DIC); }
const char* corpus_path() { return env_or("KAVLIN_CORPUS", KAVLIN_BENCH_CORPUS); }
constexpr const char* hunspell_aff = KAVLIN_BENCH_HUNSPELL_AFF;
constexpr const char* hunspell_dic = KAVLIN_BENCH_HUNSPELL_DIC;

// Loaded on first use only, so that the memory benchmarks, which run first,
// fork from a process that does not yet hold the corpus.
const std::vector<std::string>& corpus_words() {
  static const std::vector<std::string> words = [] {
    std::ifstream in(corpus_path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    std::vector<std::string> out;
    auto is_word_byte = [](unsigned char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'';
    };
    for (std::size_t i = 0; i < s.size();) {
      if (!is_word_byte(s[i])) {
        ++i;
        continue;
      }
      std::size_t b = i;
      while (i < s.size() && is_word_byte(s[i])) ++i;
      std::size_t e = i;
      while (b < e && s[b] == '\'') ++b;
      while (e > b && s[e - 1] == '\'') --e;
      if (e - b >= 2 && e - b <= 40) out.emplace_back(s, b, e - b);
    }
    return out;
  }();
  return words;
}

// The three checkers behind one face: construction loads the dictionary,
// check() looks up one word of 2 to 40 letters and apostrophes.
class Ours {
 public:
  Ours() : table_(std::make_unique<DictTable>(kavlin_profile)) {
    if (auto f = load_base_dictionary(*table_, dic_path())) raise_fault(*f);
  }
  bool check(const std::string& w) { return knows_any_case(*table_, w); }
  // What the table itself needs, without allocator overhead.
  double table_bytes() const {
    double bytes = sizeof table_->slot;
    for (const std::uint8_t* b : table_->slot)
      if (b) bytes += std::strlen(reinterpret_cast<const char*>(b)) + 1;
    return bytes;
  }

 private:
  std::unique_ptr<DictTable> table_;  // 40 KB of slots
};

class Aspell {
 public:
  Aspell() : config_(new_aspell_config()) {
    aspell_config_replace(config_, "lang", "en_US");
    aspell_config_replace(config_, "encoding", "utf-8");
    AspellCanHaveError* made = new_aspell_speller(config_);
    if (aspell_error_number(made) != 0) {
      std::fprintf(stderr, "dict_bench: aspell: %s\n", aspell_error_message(made));
      std::exit(1);
    }
    speller_ = to_aspell_speller(made);
  }
  ~Aspell() {
    delete_aspell_speller(speller_);
    delete_aspell_config(config_);
  }
  Aspell(const Aspell&) = delete;
  Aspell& operator=(const Aspell&) = delete;
  bool check(const std::string& w) {
    return aspell_speller_check(speller_, w.data(), static_cast<int>(w.size())) == 1;
  }

 private:
  AspellConfig* config_;
  AspellSpeller* speller_ = nullptr;
};

class Hun {
 public:
  bool check(const std::string& w) { return speller_.spell(w); }

 private:
  Hunspell speller_{hunspell_aff, hunspell_dic};
};

// ---------------------------------------------------------------- memory

struct ProcStatus {
  long rss_anon_kb = 0, rss_file_kb = 0, hwm_kb = 0, rss_kb = 0;
};

ProcStatus read_status() {
  ProcStatus s;
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return s;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    std::sscanf(line, "RssAnon: %ld", &s.rss_anon_kb);
    std::sscanf(line, "RssFile: %ld", &s.rss_file_kb);
    std::sscanf(line, "VmHWM: %ld", &s.hwm_kb);
    std::sscanf(line, "VmRSS: %ld", &s.rss_kb);
  }
  std::fclose(f);
  return s;
}

double heap_in_use() {
  struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

// After fork the child's file-backed pages are not mapped until touched, so
// library code first run during the load would count as growth. Touch every
// page of the file mappings the process already has; what is left to grow is
// what the load really brings in, such as a dictionary file it maps.
void touch_file_mappings() {
  std::FILE* f = std::fopen("/proc/self/maps", "r");
  if (!f) return;
  const long page = ::sysconf(_SC_PAGESIZE);
  char line[4352];
  while (std::fgets(line, sizeof line, f)) {
    unsigned long start = 0, end = 0, offset = 0;
    char perms[5] = {};
    int path_at = 0;
    if (std::sscanf(line, "%lx-%lx %4s %lx %*s %*s %n", &start, &end, perms, &offset, &path_at) < 4)
      continue;
    char* path = line + path_at;
    path[std::strcspn(path, "\n")] = 0;
    struct stat st {};
    if (perms[0] != 'r' || path[0] != '/' || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode))
      continue;
    // Past the end of the file a read would fault.
    if (static_cast<unsigned long>(st.st_size) <= offset) continue;
    unsigned long limit = start + (st.st_size - offset);
    if (limit > end) limit = end;
    for (unsigned long a = start; a < limit; a += page)
      benchmark::DoNotOptimize(*reinterpret_cast<volatile const char*>(a));
  }
  std::fclose(f);
}

struct MemoryFigures {
  double rss_anon = 0, rss_file = 0, peak = -1, heap = 0;  // after the load
  double checked_rss = 0, checked_heap = 0;                // after checking the corpus once
  double first_ms = 0, table = 0;
  int ok = 0;
};

// Each dictionary is measured in a child process of its own, so that memory
// one peer freed cannot serve the next, and every figure starts from the same
// state. The child exits with the dictionary still alive.
template <class Checker>
MemoryFigures measure_in_child() {
  MemoryFigures out;
  int fds[2];
  if (::pipe(fds) != 0) return out;
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return out;
  }
  if (pid == 0) {
    ::close(fds[0]);
    const auto& words = corpus_words();
    touch_file_mappings();
    malloc_trim(0);
    // The child inherits its parent's peak; "5" resets it to the current size.
    bool peak_reset = false;
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
      peak_reset = std::fputs("5", f) >= 0;
      peak_reset = std::fclose(f) == 0 && peak_reset;
    }
    read_status();  // its first run faults in stdio state of its own
    const ProcStatus before = read_status();
    const double heap_before = heap_in_use();

    auto t0 = std::chrono::steady_clock::now();
    auto keep = std::make_unique<Checker>();
    auto t1 = std::chrono::steady_clock::now();
    const ProcStatus loaded = read_status();
    MemoryFigures m;
    m.first_ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    m.rss_anon = 1024.0 * (loaded.rss_anon_kb - before.rss_anon_kb);
    m.rss_file = 1024.0 * (loaded.rss_file_kb - before.rss_file_kb);
    if (peak_reset) m.peak = 1024.0 * (loaded.hwm_kb - before.rss_kb);
    m.heap = heap_in_use() - heap_before;

    std::int64_t found = 0;
    for (const std::string& w : words) found += keep->check(w);
    benchmark::DoNotOptimize(found);
    const ProcStatus checked = read_status();
    m.checked_rss = 1024.0 * (checked.rss_kb - before.rss_kb);
    m.checked_heap = heap_in_use() - heap_before;
    if constexpr (std::is_same_v<Checker, Ours>) m.table = keep->table_bytes();
    m.ok = 1;
    ssize_t w = ::write(fds[1], &m, sizeof m);
    ::_exit(w == static_cast<ssize_t>(sizeof m) ? 0 : 1);
  }
  ::close(fds[1]);
  ssize_t got = ::read(fds[0], &out, sizeof out);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (got != static_cast<ssize_t>(sizeof out) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    out.ok = 0;
  return out;
}

// The counters, all growth over the state just before the dictionary was made:
//   rss_anon      private resident memory (heap, anonymous maps) after the load
//   rss_file      file-backed pages the load made resident: mapped dictionary
//                 files; shared with other processes using the same files
//   rss           the two together
//   peak          highest resident size reached during the load
//   heap          bytes malloc handed out and still holds (mallinfo2), without
//                 the allocator's page slack
//   checked_rss   resident growth after checking every corpus word once, which
//                 is where lazily touched mapped dictionaries show their size
//   checked_heap  heap growth at that point
//   first_ms      the load itself, the first one in a fresh process
// Ours also shows table, the bytes of the bucket strings plus the slot array,
// and file, the size of english.dic.
template <class Checker>
void BM_Memory(benchmark::State& state) {
  MemoryFigures m;
  for (auto _ : state) m = measure_in_child<Checker>();
  if (!m.ok) {
    state.SkipWithError("memory measurement in the child process failed");
    return;
  }
  using benchmark::Counter;
  auto bytes = [&](const char* name, double v) {
    state.counters[name] = Counter(v, Counter::kDefaults, Counter::kIs1024);
  };
  bytes("rss_anon", m.rss_anon);
  bytes("rss_file", m.rss_file);
  bytes("rss", m.rss_anon + m.rss_file);
  if (m.peak >= 0) bytes("peak", m.peak);
  bytes("heap", m.heap);
  bytes("checked_rss", m.checked_rss);
  bytes("checked_heap", m.checked_heap);
  state.counters["first_ms"] = m.first_ms;
  if constexpr (std::is_same_v<Checker, Ours>) {
    struct stat st {};
    bytes("table", m.table);
    bytes("file", ::stat(dic_path(), &st) == 0 ? static_cast<double>(st.st_size) : 0);
  }
}

// ---------------------------------------------------------------- loading

// Each iteration makes a fresh dictionary from its files and frees it again.
// aspell keeps a loaded dictionary only while a speller uses it, so it too
// loads every time.
template <class Checker>
void BM_Load(benchmark::State& state) {
  for (auto _ : state) {
    Checker c;
    benchmark::DoNotOptimize(&c);
    benchmark::ClobberMemory();
  }
}

// ---------------------------------------------------------------- lookups

// One iteration checks every corpus word once. `found` is how many words the
// checker accepts, to show that all three did the work.
template <class Checker>
void BM_Lookup(benchmark::State& state) {
  const auto& words = corpus_words();
  Checker c;
  std::int64_t found = 0;
  for (auto _ : state)
    for (const std::string& w : words) found += c.check(w);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
  state.counters["words"] = static_cast<double>(words.size());
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

// Memory rows first, so that they fork from a process that has not yet read
// the corpus or loaded any dictionary. The time of a memory row is that of a
// fork and a load; only its counters matter.
void register_all() {
  using benchmark::RegisterBenchmark;
  using benchmark::kMillisecond;
  RegisterBenchmark("Memory/kavlin", BM_Memory<Ours>)->Iterations(1)->Unit(kMillisecond);
  RegisterBenchmark("Memory/aspell", BM_Memory<Aspell>)->Iterations(1)->Unit(kMillisecond);
  RegisterBenchmark("Memory/hunspell", BM_Memory<Hun>)->Iterations(1)->Unit(kMillisecond);
  RegisterBenchmark("Load/kavlin", BM_Load<Ours>)->Unit(kMillisecond);
  RegisterBenchmark("Load/aspell", BM_Load<Aspell>)->Unit(kMillisecond);
  RegisterBenchmark("Load/hunspell", BM_Load<Hun>)->Unit(kMillisecond);
  RegisterBenchmark("Lookup/kavlin", BM_Lookup<Ours>)->Unit(kMillisecond);
  RegisterBenchmark("Lookup/aspell", BM_Lookup<Aspell>)->Unit(kMillisecond);
  RegisterBenchmark("Lookup/hunspell", BM_Lookup<Hun>)->Unit(kMillisecond);
}

// ---------------------------------------------------------------- pairs

double cpu_ms() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Pass {
  double cpu = 0, wall = 0;
};

template <class Checker>
Pass timed_pass(Checker& c, const std::vector<std::string>& words) {
  std::int64_t found = 0;
  double cpu = cpu_ms();
  auto start = std::chrono::steady_clock::now();
  for (const std::string& w : words) found += c.check(w);
  benchmark::DoNotOptimize(found);
  return {cpu_ms() - cpu, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Our lookups and aspell's over every corpus word in turn, `pairs` times: the
// median of the ratios pair by pair. The last line is "cpu wall", ours over
// aspell's.
int lookup_pairs(int pairs) {
  const auto& words = corpus_words();
  Ours ours;
  Aspell aspell;
  timed_pass(ours, words);  // warm: caches, pages, branch history
  timed_pass(aspell, words);
  std::vector<double> cpu, wall, ours_ms, aspell_ms;
  for (int i = 0; i < pairs; ++i) {
    Pass a = timed_pass(ours, words), b = timed_pass(aspell, words);
    cpu.push_back(a.cpu / b.cpu);
    wall.push_back(a.wall / b.wall);
    ours_ms.push_back(a.cpu);
    aspell_ms.push_back(b.cpu);
  }
  std::printf("%zu words a pass; median CPU ms: ours %.2f, aspell %.2f; median ratios of %d pairs, cpu and wall:\n",
              words.size(), median(ours_ms), median(aspell_ms), pairs);
  std::printf("%.4f %.4f\n", median(cpu), median(wall));
  return 0;
}

bool readable(const char* path, const char* what) {
  if (::access(path, R_OK) == 0) return true;
  std::fprintf(stderr, "dict_bench: cannot read %s \"%s\"\n", what, path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Our loader ends the process on a missing file; say which one instead.
  bool ok = readable(dic_path(), "dictionary (set KAVLIN_DIC)");
  ok = readable(corpus_path(), "corpus (set KAVLIN_CORPUS)") && ok;
  ok = readable(hunspell_aff, "hunspell affix file") && ok;
  ok = readable(hunspell_dic, "hunspell dictionary") && ok;
  if (!ok) return 1;
  for (int i = 1; i < argc; ++i)
    if (!std::strncmp(argv[i], "--lookup-pairs=", 15)) return lookup_pairs(std::atoi(argv[i] + 15));
  register_all();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
