// dictool: builds, lists, looks up in and verifies base dictionary files.
#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/line_input.h"
#include "base/profile.h"
#include "base/version.h"
#include "base/wordcmp.h"
#include "config/options.h"
#include "dict/base_file.h"
#include "dict/edit.h"
#include "dict/entry.h"
#include "dict/enumerate.h"
#include "dict/expand.h"
#include "dict/knows.h"
#include "dict/optimize.h"
#include "dict/table.h"
#include "suggest/commonness.h"
#include "word/legitimacy.h"

namespace {

const char* const USAGE =
    "usage: dictool build WORDLIST... OUT.dic  make a base dictionary from word lists\n"
    "       dictool list DIC [OUT]          every word, all forms, in byte order, in UTF-8\n"
    "       dictool lookup DIC WORD...      tell which words are found\n"
    "       dictool verify DIC              read with both readers, recount\n"
    "       dictool compare DIC WORDLIST... words of the lists not found, and listed\n"
    "                                       words that are in no list\n"
    "       dictool grades GRADES.txt... OUT   make the commonness file from graded words\n"
    "       dictool --help | --version\n";

// Lines of a word list, without their line ends, in code page 437: a list
// in UTF-8 is converted, and its words with a letter the code page lacks
// are left out (counted in `foreign`).
std::vector<std::string> read_lines(const char* path, std::size_t* foreign = nullptr) {
  auto in = std::make_unique<LineInput>();
  if (!open_line_input(*in, path)) {
    std::fprintf(stderr, "dictool: cannot open \"%s\"\n", path);
    std::exit(1);
  }
  std::vector<std::string> lines;
  TextLine line;
  while (read_line(*in, line)) {
    if (holds_foreign_letter(in->encoding, line)) {
      if (foreign) ++*foreign;
      continue;
    }
    lines.push_back(line.text);
  }
  bool failed = in->failed;
  close_line_input(*in);
  if (failed) {
    std::fprintf(stderr, "dictool: cannot read \"%s\" to its end\n", path);
    std::exit(1);
  }
  return lines;
}

int fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
int fail(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::fputs("dictool: ", stderr);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  va_end(args);
  return 1;
}

bool legitimate_word(const std::string& w) {
  return w.find('\0') == std::string::npos && is_legitimate(w.c_str());
}

// Stems before their derived forms: shorter words first, then byte order.
bool build_order(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return wordcmp(a.c_str(), b.c_str()) < 0;
}

std::vector<std::string> read_lists(int n, char** paths, std::size_t* foreign = nullptr) {
  std::vector<std::string> words;
  for (int i = 0; i < n; ++i) {
    std::vector<std::string> more = read_lines(paths[i], foreign);
    words.insert(words.end(), more.begin(), more.end());
  }
  return words;
}

std::vector<std::uint8_t> bucket_copy(const DictTable& t, int h) {
  const std::uint8_t* b = checked_bucket(t, h);
  return std::vector<std::uint8_t>(b, b + bucket_len(b));
}

// Within the file format: the checker reads bucket lines of limited length.
bool bucket_fits(const DictTable& t, int h) {
  return bucket_len(checked_bucket(t, h)) <= kavlin_profile.dict.bucket_line_limit;
}

// Inserts the word unless a bucket would outgrow the file format; false
// when it was left out. The word goes into its own bucket, or becomes a
// code of its stem's entry in the stem's bucket.
bool insert_if_it_fits(DictTable& t, const std::string& w) {
  Location stem;
  const int own = word_hash(w.c_str());
  const int other = locate_word(t, w.c_str(), SearchMode::insert, stem) ? stem.slot : own;
  const std::vector<std::uint8_t> own_before = bucket_copy(t, own), other_before = bucket_copy(t, other);
  const std::uint32_t count = t.base_count;
  insert_word(t, w.c_str(), EntryKind::base);
  if (bucket_fits(t, own) && bucket_fits(t, other)) return true;
  set_bucket(t, own, own_before.data(), static_cast<int>(own_before.size()));
  set_bucket(t, other, other_before.data(), static_cast<int>(other_before.size()));
  t.base_count = count;
  return false;
}

// A dictionary that is missing or damaged ends dictool as it ends the
// checker, with the loader's message.
void load_or_end(DictTable& t, const char* dic) {
  if (auto f = load_base_dictionary(t, dic)) raise_fault(*f);
}

int build(int n_lists, char** lists, const char* out_path) {
  auto t0 = std::chrono::steady_clock::now();
  std::size_t foreign = 0;
  std::vector<std::string> words = read_lists(n_lists, lists, &foreign);
  std::size_t read = words.size() + foreign;
  std::vector<std::string> kept;
  for (auto& w : words)
    if (legitimate_word(w)) kept.push_back(std::move(w));
  std::sort(kept.begin(), kept.end(), build_order);
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());

  auto t = std::make_unique<DictTable>(vocabox_profile);
  std::size_t skipped = 0, inserted = 0, left_out = 0;
  for (const auto& w : kept) {
    if (knows(*t, w)) {
      ++skipped;
    } else if (insert_if_it_fits(*t, w)) {
      ++inserted;
    } else {
      ++left_out;
    }
  }
  unsigned absorbed = optimize(*t);
  if (auto f = save_base_dictionary(*t, out_path)) raise_fault(*f);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%s: read %zu lines, left out %zu with letters code page 437 lacks, kept %zu legitimate words, "
              "skipped %zu already found, inserted %zu, left out %zu (their bucket full), absorbed %u; %u words; "
              "%.0f ms\n",
              out_path, read, foreign, kept.size(), skipped, inserted, left_out, absorbed, t->base_count, ms);
  return 0;
}

int list(const char* dic, const char* out_path) {
  auto t = std::make_unique<DictTable>(vocabox_profile);
  load_or_end(*t, dic);
  ExpandCount n;
  std::string error;
  bool ok = out_path ? expand(*t, out_path, Encoding::utf8, n, error) : expand_to(*t, stdout, Encoding::utf8, n, error);
  if (!ok) {
    std::fprintf(stderr, "dictool: %s\n", error.c_str());
    return 1;
  }
  if (out_path) std::fprintf(stderr, "%u words written to \"%s\".\n", n.written, out_path);
  return 0;
}

int lookup(const char* dic, int argc, char** argv) {
  auto t = std::make_unique<DictTable>(kavlin_profile);
  load_or_end(*t, dic);
  int missing = 0;
  for (int i = 0; i < argc; ++i) {
    std::string w = argv[i];
    bool found = knows_any_case(*t, w);
    std::printf("%s: %s\n", argv[i], found ? "found" : "not found");
    missing += !found;
  }
  return missing ? 1 : 0;
}

int verify(const char* dic) {
  auto checker = std::make_unique<DictTable>(kavlin_profile);
  load_or_end(*checker, dic);
  auto manager = std::make_unique<DictTable>(vocabox_profile);
  load_or_end(*manager, dic);
  std::uint32_t header = manager->base_count;
  std::uint32_t count = count_words(*manager, WHICH_BASE);  // fatal when it differs
  int buckets = 0;
  for (int h = 0; h < NUM_SLOTS; ++h) {
    const std::uint8_t *c = checked_bucket(*checker, h), *v = checked_bucket(*manager, h);
    const bool a = c != nullptr;
    if (a != (v != nullptr) ||
        (a && std::strcmp(reinterpret_cast<const char*>(c), reinterpret_cast<const char*>(v)) != 0)) {
      std::fprintf(stderr, "dictool: the two readers disagree on slot %d\n", h);
      return 1;
    }
    buckets += a;
  }
  std::printf("%s: header %u words, recount %u words, %d buckets: both readers agree\n", dic, header,
              count, buckets);
  return 0;
}

int compare(const char* dic, int n_lists, char** lists) {
  std::vector<std::string> words = read_lists(n_lists, lists);
  std::set<std::string> in_list(words.begin(), words.end());
  auto t = std::make_unique<DictTable>(vocabox_profile);
  load_or_end(*t, dic);
  int problems = 0;
  for (auto& w : words) {
    if (!legitimate_word(w) || knows(*t, w)) continue;
    std::printf("not found: %s\n", w.c_str());
    ++problems;
  }
  std::vector<std::string> listed;
  for (const std::uint8_t* b : t->slot)
    if (b) bucket_words(t->profile, b, WHICH_BASE, listed);
  std::sort(listed.begin(), listed.end());
  listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
  for (auto& w : listed) {
    if (in_list.count(w)) continue;
    std::printf("not in list: %s\n", w.c_str());
    ++problems;
  }
  return problems ? 1 : 0;
}

// Sections "=LEVEL" of words, one a line; '#' lines are comments.
int read_grades(const char* in_path, std::vector<std::pair<std::string, int>>& graded) {
  int level = 0, line_no = 0;
  for (const std::string& line : read_lines(in_path)) {
    ++line_no;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '=') {
      level = std::atoi(line.c_str() + 1);
      if (level < 1 || level >= UNLISTED_GRADE) return fail("%s, line %d: bad level \"%s\"", in_path, line_no, line.c_str());
      continue;
    }
    if (level == 0 || line.size() > 40) return fail("%s, line %d: a word outside a level, or too long", in_path, line_no);
    graded.emplace_back(line, level);
  }
  return 0;
}

// A word in several files keeps its lowest level.
int grades(int in_count, char** in_paths, const char* out_path) {
  std::vector<std::pair<std::string, int>> graded;
  for (int i = 0; i < in_count; ++i)
    if (int rc = read_grades(in_paths[i], graded)) return rc;
  std::vector<char> bytes = build_commonness(std::move(graded));
  std::FILE* f = std::fopen(out_path, "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
    return fail("cannot write \"%s\"", out_path);
  std::printf("%s: %zu bytes\n", out_path, bytes.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    print_version("dictool");
    return 0;
  }
  if (argc >= 4 && std::strcmp(argv[1], "build") == 0) return build(argc - 3, argv + 2, argv[argc - 1]);
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "list") == 0) return list(argv[2], argc == 4 ? argv[3] : nullptr);
  if (argc >= 4 && std::strcmp(argv[1], "lookup") == 0) return lookup(argv[2], argc - 3, argv + 3);
  if (argc == 3 && std::strcmp(argv[1], "verify") == 0) return verify(argv[2]);
  if (argc >= 4 && std::strcmp(argv[1], "compare") == 0) return compare(argv[2], argc - 3, argv + 3);
  if (argc >= 4 && std::strcmp(argv[1], "grades") == 0) return grades(argc - 3, argv + 2, argv[argc - 1]);
  if (argc == 1) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  const struct {
    const char* command;
    const char* arguments;
  } forms[] = {{"build", "WORDLIST... OUT.dic"}, {"list", "DIC [OUT]"}, {"lookup", "DIC WORD..."},
               {"verify", "DIC"}, {"compare", "DIC WORDLIST..."}, {"grades", "GRADES.txt... OUT"}};
  for (const auto& f : forms)
    if (std::strcmp(argv[1], f.command) == 0)
      wrong_command_line("dictool", std::string(f.command) + " takes " + f.arguments);
  wrong_command_line("dictool", std::string("unknown command ") + argv[1]);
}
