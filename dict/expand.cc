#include "dict/expand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "base/error.h"
#include "base/white_space.h"
#include "base/wordcmp.h"
#include "dict/enumerate.h"
#include "platform/replace_file.h"

namespace {

std::string run_name(int i) { return "ktemp." + std::to_string(i); }

std::string failed(const char* what, const std::string& name) {
  return std::string(what) + " \"" + name + "\": " + std::strerror(errno);
}

struct Runs {
  int count = 0;  // created, "ktemp.0" up to "ktemp.<count - 1>"

  // Removes the run files this expansion made, and only those.
  ~Runs() {
    for (int i = 0; i < count; ++i) ::unlink(run_name(i).c_str());
  }
};

// Run files never replace a file of the user's that happens to bear the name.
bool write_run(Runs& runs, std::vector<std::string>& run, std::string& error, const ExpandProgress& progress) {
  std::string name = run_name(runs.count);
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = failed("cannot create the run file", name);
    return false;
  }
  ++runs.count;
  std::FILE* f = ::fdopen(fd, "w");
  if (!f) {
    ::close(fd);
    error = failed("cannot write", name);
    return false;
  }
  std::sort(run.begin(), run.end(), [](const std::string& a, const std::string& b) {
    return wordcmp(a.c_str(), b.c_str()) < 0;
  });
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (i % 1000 == 0 && progress.dot) progress.dot(progress.context);
    std::fputs(run[i].c_str(), f);
    std::fputc('\n', f);
  }
  bool ok = !std::ferror(f);
  if (std::fclose(f) != 0) ok = false;
  if (!ok) error = failed("cannot write", name);
  run.clear();
  return ok;
}

struct Run {
  std::FILE* f = nullptr;
  std::string word;
  bool done = false;
  ~Run() {
    if (f) std::fclose(f);
  }
};

// The first word of the next line that has one.
void next_word(Run& r) {
  char line[128];
  while (std::fgets(line, sizeof line, r.f)) {
    std::string_view w = first_word(line);
    if (!w.empty()) {
      r.word.assign(w);
      return;
    }
  }
  r.done = true;
}

bool write_runs(const DictTable& t, Runs& runs, std::string& error, const ExpandProgress& progress) {
  std::vector<std::string> run;
  run.reserve(RUN_WORDS);
  std::vector<std::string> words;
  check_every_bucket(t);
  for (const std::uint8_t* b : t.slot) {
    if (!b) continue;
    words.clear();
    bucket_words(t.profile, b, Selection::base_only, words);
    if (words.size() > 200) zerror("expand(), >200 words in a bucket");
    for (auto& w : words) run.push_back(std::move(w));
    if (run.size() > 4999 && !write_run(runs, run, error, progress)) return false;
  }
  return run.empty() || write_run(runs, run, error, progress);
}

bool merge_runs(const Runs& runs, std::FILE* out, std::uint32_t& written, std::string& error, const ExpandProgress& progress) {
  std::vector<Run> open_runs(runs.count);
  for (int i = 0; i < runs.count; ++i) {
    std::string name = run_name(i);
    open_runs[i].f = std::fopen(name.c_str(), "rb");
    if (!open_runs[i].f) {
      error = failed("cannot read the run file", name);
      return false;
    }
    next_word(open_runs[i]);
    if (open_runs[i].done) {
      error = "the run file \"" + name + "\" is empty";
      return false;
    }
  }
  for (;;) {
    Run* best = nullptr;
    for (auto& r : open_runs)
      if (!r.done && (!best || wordcmp(r.word.c_str(), best->word.c_str()) < 0)) best = &r;
    if (!best) break;
    if (written % 1000 == 0 && progress.dot) progress.dot(progress.context);
    std::fputs(best->word.c_str(), out);
    std::fputc('\n', out);
    ++written;
    next_word(*best);
  }
  return true;
}

}  // namespace

bool expand_to(const DictTable& t, std::FILE* out, std::uint32_t& written, std::string& error, const ExpandProgress& progress) {
  written = 0;
  Runs runs;
  return write_runs(t, runs, error, progress) && merge_runs(runs, out, written, error, progress);
}

bool expand(const DictTable& t, const char* out_path, std::uint32_t& written, std::string& error, const ExpandProgress& progress) {
  std::string why;
  bool ok = replace_file(out_path, [&](int fd) {
    int copy = ::dup(fd);
    std::FILE* out = copy < 0 ? nullptr : ::fdopen(copy, "w");
    if (!out) {
      if (copy >= 0) ::close(copy);
      return false;
    }
    bool done = expand_to(t, out, written, why, progress);
    bool flushed = !std::ferror(out);
    if (std::fclose(out) != 0) flushed = false;
    if (done && !flushed) done = false, why = failed("cannot write", out_path);
    return done;
  }, error);
  if (!ok && !why.empty()) error = why;
  return ok;
}
