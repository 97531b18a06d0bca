#include "dict/word_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/error.h"
#include "base/file_helpers.h"
#include "base/wordcmp.h"
#include "dict/edit.h"
#include "dict/enumerate.h"
#include "platform/replace_file.h"
#include "word/legitimacy.h"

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

}  // namespace

void load_word_list(DictTable& t, const std::string& path, EntryKind kind, LoadingNotice notice) {
  int cls = file_class(path, 0);
  if (cls == 255) return;  // a missing word list is simply empty
  if (cls == 0) zerror("\"%s\" is non-ASCII", path.c_str());
  if (notice) notice(path);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return;
  char piece[PIECE + 2];
  int line = 0;
  bool in_includes = kind == EntryKind::file;
  while (read_piece(f, piece)) {
    ++line;
    if (in_includes && piece[0] == '+') continue;
    in_includes = false;
    std::string w = word_of(piece);
    if (w.empty()) continue;
    if (!is_legitimate(w.c_str(), false, ScanSettings{})) {
      std::fclose(f);
      zerror("[%s] in \"%s\", line %d ", w.c_str(), path.c_str(), line);
    }
    if (kind == EntryKind::extra && lookup_word(t, w.c_str())) continue;
    add_entry(t, w.c_str(), kind);
  }
  std::fclose(f);
}

void load_user_dictionaries(DictTable& t, DictionaryList& list, const Directories& dirs,
                            const std::string& user_dic, const std::string& file_dic, bool file_dic_exists,
                            LoadingNotice notice) {
  list.paths = {user_dic};
  if (file_dic_exists) {
    std::FILE* f = std::fopen(file_dic.c_str(), "rb");
    if (!f) zerror("Can't open \"%s\".", file_dic.c_str());
    char piece[PIECE + 2];
    while (read_piece(f, piece) && piece[0] == '+') {
      std::string name = word_of(piece + 1);
      if (static_cast<int>(list.paths.size()) >= MAX_DICTIONARIES) {
        std::fclose(f);
        zerror("Too many user dictionaries.");
      }
      list.paths.push_back(locate_file(dirs, name, LOCATE_READ));
    }
    std::fclose(f);
    load_word_list(t, file_dic, EntryKind::file, notice);
  }
  for (std::size_t i = 0; i < list.paths.size(); ++i)
    load_word_list(t, list.paths[i], i == 0 ? EntryKind::user : EntryKind::extra, notice);
}

void save_word_list(const DictTable& t, const std::string& path, EntryKind kind, const DictionaryList& list) {
  std::vector<std::string> words;
  collect_prefixed_words(t, kind, words);
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return wordcmp(a.c_str(), b.c_str()) < 0; });
  std::string out;
  if (kind == EntryKind::file)
    for (std::size_t i = 1; i < list.paths.size(); ++i) out += "+" + list.paths[i] + "\n";
  for (const auto& w : words) out += w + "\n";
  std::string error;
  if (!replace_file(path, [&out](int fd) { return write_all(fd, out.data(), out.size()); }, error))
    zerror("Can't create \"%s\"", path.c_str());
}
