#include "dict/word_lists.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_faults.h"
#include "base/file_helpers.h"
#include "base/wordcmp.h"
#include "dict/edit.h"
#include "dict/enumerate.h"
#include "word/legitimacy.h"
#include "word/tex_letters.h"

namespace {

constexpr int PIECE = 41;  // characters of a line read at a time

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The next piece of a line into `buf`, without a line end; false at the end.
bool read_piece(std::FILE* f, char (&buf)[PIECE + 2]) {
  if (!std::fgets(buf, PIECE + 1, f)) return false;
  return true;
}

// The word of a piece: up to its first white space; empty when the piece
// begins with white space.
std::string word_of(const char* piece) {
  const char* end = piece;
  while (*end && !is_space(*end)) ++end;
  return std::string(piece, end);
}

// Where a NUL byte lies in the first kilobyte, or -1.
std::int64_t zero_byte_at_start(int fd) {
  unsigned char buf[1024];
  ssize_t n;
  while ((n = ::pread(fd, buf, sizeof buf, 0)) < 0 && errno == EINTR) {
  }
  const void* z = n > 0 ? std::memchr(buf, 0, static_cast<std::size_t>(n)) : nullptr;
  return z ? static_cast<const unsigned char*>(z) - buf : -1;
}

}  // namespace

void sort_word_list(std::vector<std::string>& words) {
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return wordcmp(a.c_str(), b.c_str()) < 0; });
  words.erase(std::unique(words.begin(), words.end()), words.end());
}

std::vector<std::string> words_of_kind(const DictTable& t, EntryKind kind) {
  std::vector<std::string> words;
  collect_prefixed_words(t, kind, words);
  sort_word_list(words);
  return words;
}

bool read_word_list(int fd, const std::string& path, EntryKind kind, WordListText& out, std::string& error) {
  out = WordListText{};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "\"" + path + "\" is not a file";
    return false;
  }
  if (std::int64_t nul = zero_byte_at_start(fd); nul >= 0) {
    error = not_a_text_file(path, nul);
    return false;
  }
  int own = ::dup(fd);
  std::FILE* f = own >= 0 ? ::fdopen(own, "rb") : nullptr;
  if (!f) {
    if (own >= 0) ::close(own);
    error = "Can't open \"" + path + "\".";
    return false;
  }
  std::rewind(f);
  char piece[PIECE + 2];
  int line = 0;
  bool in_includes = kind == EntryKind::file;
  bool ok = true;
  while (ok && read_piece(f, piece)) {
    ++line;
    if (in_includes && piece[0] == '+') {
      out.includes.push_back(word_of(piece + 1));
      continue;
    }
    in_includes = false;
    std::string w = word_of(piece);
    if (w.empty()) continue;
    if (!is_legitimate(w.c_str(), false, ScanSettings{})) {
      error = "[" + w + "] in \"" + path + "\", line " + std::to_string(line) + " ";
      ok = false;
    }
    out.words.push_back(std::move(w));
  }
  if (ok && std::ferror(f)) {
    error = "Can't read \"" + path + "\": " + std::strerror(errno);
    ok = false;
  }
  std::fclose(f);
  return ok;
}

std::optional<Fault> load_word_list(DictTable& t, const std::string& path, EntryKind kind, LoadingNotice notice) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;  // a missing word list is simply empty
  if (notice.show) notice.show(notice.context, path);
  WordListText list;
  std::string error;
  bool ok = read_word_list(fd, path, kind, list, error);
  ::close(fd);
  if (!ok) return Fault{error};
  for (const std::string& w : list.words) {
    // A word written in LaTeX notation is the word its letters spell.
    std::string form = tex_lookup_form(w);
    if (kind == EntryKind::extra && lookup_word(t, form.c_str())) continue;
    if (word_hash(form.c_str()) == NO_BUCKET) continue;  // no entry is made for it
    if (auto f = own_words_full(t, kind)) return f;
    add_entry(t, form.c_str(), kind);
  }
  return std::nullopt;
}

namespace {

// The extra dictionaries the '+' lines at the top of the file dictionary
// name, after the list's first entry (the user dictionary, alone in `list`
// when this is called).
std::optional<Fault> read_extra_names(DictionaryList& list, const Directories& dirs, const std::string& file_dic) {
  std::FILE* f = std::fopen(file_dic.c_str(), "rb");
  if (!f) return fault("Can't open \"%s\".", file_dic.c_str());
  char piece[PIECE + 2];
  bool too_many = false;
  while (!too_many && read_piece(f, piece) && piece[0] == '+') {
    too_many = static_cast<int>(list.file_includes.size()) + 1 >= MAX_DICTIONARIES;
    if (!too_many) list.file_includes.push_back(word_of(piece + 1));
  }
  std::fclose(f);  // before a name is looked for, which may be refused
  if (too_many) return fault("Too many user dictionaries.");
  for (const std::string& name : list.file_includes) {
    std::string path;
    if (auto missing = locate_file(dirs, name, LOCATE_READ, path)) return missing;
    list.paths.push_back(path);
  }
  return std::nullopt;
}

std::optional<Fault> load_extras(DictTable& t, const DictionaryList& list, LoadingNotice notice) {
  for (std::size_t i = 1; i < list.paths.size(); ++i)
    if (auto f = load_word_list(t, list.paths[i], EntryKind::extra, notice)) return f;
  return std::nullopt;
}

// The file dictionary's '+' names, then its words and those of the lists
// it names.
std::optional<Fault> load_file_dictionary(DictTable& t, DictionaryList& list, const Directories& dirs,
                                          const std::string& file_dic, LoadingNotice notice) {
  if (auto f = read_extra_names(list, dirs, file_dic)) return f;
  return load_word_list(t, file_dic, EntryKind::file, notice);
}

}  // namespace

std::optional<Fault> load_user_dictionaries(DictTable& t, DictionaryList& list, const Directories& dirs,
                                            const std::string& user_dic, const std::string& file_dic,
                                            bool file_dic_exists, LoadingNotice notice) {
  list = DictionaryList{};
  list.paths = {user_dic};
  if (file_dic_exists)
    if (auto f = load_file_dictionary(t, list, dirs, file_dic, notice)) return f;
  if (auto f = load_word_list(t, user_dic, EntryKind::user, notice)) return f;
  if (auto f = load_extras(t, list, notice)) return f;
  list.user_words = words_of_kind(t, EntryKind::user);
  list.file_words = words_of_kind(t, EntryKind::file);
  return std::nullopt;
}

std::optional<Fault> load_file_dictionaries(DictTable& t, DictionaryList& list, const Directories& dirs,
                                            const std::string& file_dic, bool file_dic_exists,
                                            LoadingNotice notice) {
  remove_entries(t, EntryKind::file);
  remove_entries(t, EntryKind::extra);
  list.paths.resize(1);
  list.file_includes.clear();
  if (file_dic_exists) {
    if (auto f = load_file_dictionary(t, list, dirs, file_dic, notice)) return f;
    if (auto f = load_extras(t, list, notice)) return f;
  }
  list.file_words = words_of_kind(t, EntryKind::file);
  return std::nullopt;
}

bool word_list_changed(const DictTable& t, EntryKind kind, const DictionaryList& list) {
  return words_of_kind(t, kind) != (kind == EntryKind::user ? list.user_words : list.file_words);
}
