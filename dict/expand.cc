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

// The word as the encoding writes it; false when it has no form of a letter.
bool encode_word(const std::string& word, Encoding e, std::string& out) {
  out.clear();
  for (unsigned char c : word) {
    std::size_t before = out.size();
    append_encoded(out, e, c);
    if (out.size() == before) return false;
  }
  return true;
}

// The runs hold the words already encoded, so that the list comes out in
// the byte order of its own encoding.
bool write_runs(const DictTable& t, Encoding e, Runs& runs, ExpandCount& count, std::string& error,
                const ExpandProgress& progress) {
  std::vector<std::string> run;
  run.reserve(RUN_WORDS);
  std::vector<std::string> words;
  std::string encoded;
  check_every_bucket(t);
  for (const std::uint8_t* b : t.slot) {
    if (!b) continue;
    words.clear();
    bucket_words(t.profile, b, WHICH_BASE, words);
    if (words.size() > 200) zerror("expand(), >200 words in a bucket");
    for (const auto& w : words) {
      if (encode_word(w, e, encoded)) run.push_back(encoded);
      else ++count.left_out;
    }
    if (run.size() > 4999 && !write_run(runs, run, error, progress)) return false;
  }
  return run.empty() || write_run(runs, run, error, progress);
}

bool merge_runs(const Runs& runs, std::FILE* out, ExpandCount& count, std::string& error,
                const ExpandProgress& progress) {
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
    if (count.written % 1000 == 0 && progress.dot) progress.dot(progress.context);
    std::fputs(best->word.c_str(), out);
    std::fputc('\n', out);
    ++count.written;
    next_word(*best);
  }
  return true;
}

}  // namespace

bool expand_to(const DictTable& t, std::FILE* out, Encoding e, ExpandCount& count, std::string& error,
               const ExpandProgress& progress) {
  count = {};
  Runs runs;
  return write_runs(t, e, runs, count, error, progress) && merge_runs(runs, out, count, error, progress);
}

bool expand(const DictTable& t, const char* out_path, Encoding e, ExpandCount& count, std::string& error,
            const ExpandProgress& progress) {
  std::string why;
  bool ok = replace_file(out_path, [&](int fd) {
    int copy = ::dup(fd);
    std::FILE* out = copy < 0 ? nullptr : ::fdopen(copy, "w");
    if (!out) {
      if (copy >= 0) ::close(copy);
      return false;
    }
    bool done = expand_to(t, out, e, count, why, progress);
    bool flushed = !std::ferror(out);
    if (std::fclose(out) != 0) flushed = false;
    if (done && !flushed) done = false, why = failed("cannot write", out_path);
    return done;
  }, error);
  if (!ok && !why.empty()) error = why;
  return ok;
}
