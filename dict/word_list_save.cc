// Saving the user and file dictionaries: merged under a lock with what the
// file holds by then, so that words saved by another session are kept.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <unistd.h>

#include "dict/word_lists.h"
#include "platform/file_lock.h"
#include "platform/replace_file.h"
#include "base/wordcmp.h"

namespace {

// The one order for the set operations below; their inputs must already be sorted by it.
bool before(const std::string& a, const std::string& b) { return wordcmp(a.c_str(), b.c_str()) < 0; }

// Duplicates count one by one: a word twice in a and once in b stays once.
std::vector<std::string> minus(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out), before);
  return out;
}

// A word in both lists comes out once, so a word that two sessions added is not doubled.
std::vector<std::string> plus(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> out;
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out), before);
  return out;
}

std::string text_of(const std::vector<std::string>& includes, const std::vector<std::string>& words) {
  std::string out;
  for (const auto& p : includes) out += "+" + p + "\n";
  for (const auto& w : words) out += w + "\n";
  return out;
}

// The session's new words, beside the dictionary that could not take them:
// "<path>.unsaved" (or .unsaved.2 ...). The name, or "" when even that failed.
std::string keep_new_words(const std::string& path, const std::vector<std::string>& words) {
  std::string temp;
  int fd = create_beside(path + ".unsaved", temp);
  if (fd < 0) return "";
  std::string text = text_of({}, words);
  // Written and synced under a temporary name first, so the final name appears only once the words
  // are complete.
  bool ok = write_all(fd, text.data(), text.size()) && step_fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  std::string kept = ok ? rename_to_unused(temp, path + ".unsaved") : "";
  if (kept.empty()) step_unlink(temp.c_str());
  return kept;
}

// Builds the message and, when words were added, also writes them to a side file; removals are not
// kept there.
std::string refusal(const std::string& why, const std::string& path, const std::vector<std::string>& added) {
  std::string m = why;
  if (added.empty()) return m + "; this session added no words to it.";
  std::string kept = keep_new_words(path, added);
  std::string n = std::to_string(added.size()) + (added.size() == 1 ? " word" : " words");
  if (kept.empty()) return m + "; the " + n + " added in this session could not be saved anywhere.";
  return m + "; the " + n + " added in this session are in \"" + kept + "\".";
}

}  // namespace

// A three-way merge of the list at loading, the session's list and the file's present one. Loaded
// {a, b}, now {b, c}, on disk {a, b, d}: c was added and a removed, so {b, c, d} is written.
bool save_word_list(const DictTable& t, const std::string& path, EntryKind kind, const DictionaryList& list,
                    std::string& message) {
  std::vector<std::string> now = words_of_kind(t, kind);
  const auto& at_load = kind == EntryKind::user ? list.user_words : list.file_words;
  std::vector<std::string> added = minus(now, at_load), removed = minus(at_load, now);

  std::string target = link_target(path);
  // Held from before the read until after the replacement, so that another session taking the same
  // lock cannot save in between and lose its words.
  int lock = lock_named_file(target);
  if (lock < 0) {
    message = refusal("Can't create \"" + path + "\": " + std::strerror(errno), target, added);
    return false;
  }
  WordListText on_disk;
  std::string error;
  if (!read_word_list(lock, target, kind, on_disk, error)) {
    ::close(lock);
    message = refusal("\"" + path + "\" is no longer a word list (" + error + ") and is left as it is", target, added);
    return false;
  }
  // The file may list its words in another order, and minus needs them sorted.
  sort_word_list(on_disk.words);
  std::vector<std::string> words = plus(minus(on_disk.words, removed), added);
  // Include lines as this session resolved them, unless someone changed them since.
  std::vector<std::string> includes = on_disk.includes;
  // The first path is left out and the rest become "+" lines: paths {m, x, y} give +x and +y. The
  // test for empty keeps begin() + 1 within the list.
  if (kind == EntryKind::file && includes == list.file_includes)
    includes.assign(list.paths.begin() + (list.paths.empty() ? 0 : 1), list.paths.end());
  std::string text = text_of(includes, words);
  bool ok = replace_file(target, [&text](int fd) { return write_all(fd, text.data(), text.size()); }, error);
  ::close(lock);
  if (!ok) message = refusal("Can't create \"" + path + "\" (" + error + ")", target, added);
  return ok;
}

// Unlike save_word_list, this merges nothing: the table's words of this kind replace whatever the
// file held, include lines too.
bool write_word_list(const DictTable& t, const std::string& path, EntryKind kind, std::string& message) {
  std::string text = text_of({}, words_of_kind(t, kind));
  std::string target = link_target(path);
  // Asked before locking, because the lock creates a missing file and the answer would then no
  // longer tell.
  bool existed = ::access(target.c_str(), F_OK) == 0;
  int lock = lock_named_file(target);
  if (lock < 0) {
    message = "cannot create \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  bool ok = replace_file(target, [&text](int fd) { return write_all(fd, text.data(), text.size()); }, message);
  if (!ok && !existed) ::unlink(target.c_str());  // the lock made it; a failed save leaves nothing behind
  ::close(lock);
  return ok;
}
