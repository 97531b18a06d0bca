#include "dict/expand.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/error.h"
#include "base/wordcmp.h"
#include "dict/enumerate.h"

namespace {

std::string run_name(int i) { return "ktemp." + std::to_string(i); }

// Run files never replace a file of the user's that happens to bear the name.
std::FILE* create_run(const std::string& name) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "w");
  if (!f) zerror("Can't create \"%s\".", name.c_str());
  return f;
}

void write_run(std::vector<std::string>& run, int number, void (*dot)()) {
  std::string name = run_name(number);
  std::FILE* f = create_run(name);
  std::sort(run.begin(), run.end(), [](const std::string& a, const std::string& b) {
    return wordcmp(a.c_str(), b.c_str()) < 0;
  });
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (i % 1000 == 0 && dot) dot();
    std::fputs(run[i].c_str(), f);
    std::fputc('\n', f);
  }
  if (std::fclose(f) != 0) zerror("Can't create \"%s\".", name.c_str());
  run.clear();
}

struct Run {
  std::FILE* f = nullptr;
  std::string word;
  bool done = false;
};

// The first word of the next line that has one.
void next_word(Run& r) {
  char line[128];
  while (std::fgets(line, sizeof line, r.f)) {
    char* p = line;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f') ++p;
    char* q = p;
    while (*q && *q != ' ' && *q != '\t' && *q != '\r' && *q != '\n' && *q != '\v' && *q != '\f') ++q;
    if (q > p) {
      r.word.assign(p, q);
      return;
    }
  }
  r.done = true;
}

int write_runs(const DictTable& t, void (*dot)()) {
  std::vector<std::string> run;
  run.reserve(RUN_WORDS);
  int runs = 0;
  std::vector<std::string> words;
  for (const std::uint8_t* b : t.slot) {
    if (!b) continue;
    words.clear();
    bucket_words(t.profile, b, Selection::base_only, words);
    if (words.size() > 200) zerror("expand(), >200 words in a bucket");
    for (auto& w : words) run.push_back(std::move(w));
    if (run.size() > 4999) write_run(run, runs++, dot);
  }
  if (!run.empty()) write_run(run, runs++, dot);
  return runs;
}

}  // namespace

std::uint32_t expand_to(const DictTable& t, std::FILE* out, void (*dot)()) {
  int runs = write_runs(t, dot);
  std::vector<Run> open_runs(runs);
  for (int i = 0; i < runs; ++i) {
    std::string name = run_name(i);
    open_runs[i].f = std::fopen(name.c_str(), "rb");
    if (!open_runs[i].f) zerror("Can't open \"%s\".", name.c_str());
    next_word(open_runs[i]);
    if (open_runs[i].done) zerror("\"ktemp.%d\" empty?", i);
  }
  std::uint32_t written = 0;
  for (;;) {
    Run* best = nullptr;
    for (auto& r : open_runs)
      if (!r.done && (!best || wordcmp(r.word.c_str(), best->word.c_str()) < 0)) best = &r;
    if (!best) break;
    if (written % 1000 == 0 && dot) dot();
    std::fputs(best->word.c_str(), out);
    std::fputc('\n', out);
    ++written;
    next_word(*best);
  }
  for (int i = 0; i < runs; ++i) {
    std::fclose(open_runs[i].f);
    std::remove(run_name(i).c_str());
  }
  return written;
}

std::uint32_t expand(const DictTable& t, const char* out_path, void (*dot)()) {
  std::FILE* out = std::fopen(out_path, "w");
  if (!out) zerror("Can't create \"%s\".", out_path);
  std::uint32_t n = expand_to(t, out, dot);
  if (std::fclose(out) != 0) zerror("Can't create \"%s\".", out_path);
  return n;
}
