// The floor under kavlist: what listing a file costs with nothing but a
// hash set. Every form of the bundled dictionary goes into a
// std::unordered_set once (not timed); then, timed in-process, the corpus
// is read, split into words and each word looked up as it stands.
//
// usage: floor [DICTIONARY [CORPUS]]   (defaults: the build's english.dic,
// ../shared/data/corpus.txt). Prints the CPU and the wall milliseconds of
// the timed part on its first line, then what it found.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/error.h"
#include "dict/base_file.h"
#include "dict/enumerate.h"

namespace {

bool is_word_byte(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\''; }

struct Counts {
  long words = 0, unknown = 0;
};

// Whole file into memory, as a reader that keeps no lines would.
std::string read_all(const char* path) {
  std::string s;
  int fd = ::open(path, O_RDONLY);
  if (fd < 0) return s;
  char buf[1 << 16];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return s;
}

// Runs of ASCII letters and apostrophes, outer apostrophes stripped, 2 to
// 40 bytes: the words of the dictionary benchmark.
Counts split_and_look_up(const std::string& s, const std::unordered_set<std::string>& known) {
  Counts c;
  std::string word;
  for (std::size_t i = 0; i < s.size();) {
    if (!is_word_byte(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    std::size_t b = i;
    while (i < s.size() && is_word_byte(static_cast<unsigned char>(s[i]))) ++i;
    std::size_t e = i;
    while (b < e && s[b] == '\'') ++b;
    while (e > b && s[e - 1] == '\'') --e;
    if (e - b < 2 || e - b > 40) continue;
    word.assign(s, b, e - b);
    ++c.words;
    c.unknown += !known.count(word);
  }
  return c;
}

double cpu_ms() {
  timespec ts{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const char* dic = argc > 1 ? argv[1] : KAVLIN_BENCH_DIC;
  const char* corpus = argc > 2 ? argv[2] : KAVLIN_BENCH_CORPUS;
  if (::access(dic, R_OK) != 0 || ::access(corpus, R_OK) != 0) {
    std::fprintf(stderr, "floor: cannot read \"%s\" or \"%s\"\n", dic, corpus);
    return 1;
  }
  DictTable t{kavlin_profile};
  if (auto f = load_base_dictionary(t, dic)) raise_fault(*f);
  std::vector<std::string> forms;
  for (int h = 0; h < NUM_SLOTS; ++h)
    if (const std::uint8_t* b = checked_bucket(t, h)) bucket_words(t.profile, b, WHICH_BOTH, forms);
  std::unordered_set<std::string> known(forms.begin(), forms.end());

  const double cpu0 = cpu_ms();
  auto start = std::chrono::steady_clock::now();
  Counts c = split_and_look_up(read_all(corpus), known);
  double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  double cpu = cpu_ms() - cpu0;
  std::printf("%.3f %.3f\n%ld words, %ld not in the set of %zu forms\n", cpu, wall, c.words, c.unknown,
              known.size());
  return 0;
}
