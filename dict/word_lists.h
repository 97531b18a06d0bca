#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/directories.h"
#include "base/fault.h"
#include "dict/table.h"

// The checker's word lists: entry 0 is the main user dictionary, the others
// the extra dictionaries named by '+' lines at the top of the file dictionary.
// What the user and file dictionaries held when they were read is kept, so
// that a save can tell this session's additions and removals from what
// other sessions wrote meanwhile.
struct DictionaryList {
  std::vector<std::string> paths;
  std::vector<std::string> user_words, file_words;  // as read, sorted by byte value, once each
  std::vector<std::string> file_includes;           // the file dictionary's '+' names as written
};

constexpr int MAX_DICTIONARIES = 10;

// Shown before each list is read (the message line, once there is one).
struct LoadingNotice {
  void (*show)(void* context, const std::string& path) = nullptr;
  void* context = nullptr;
};

// A word list as read by the reading rules.
struct WordListText {
  std::vector<std::string> includes;  // '+' lines at the top (file dictionaries), without the '+'
  std::vector<std::string> words;     // in file order
};

// Reads the open file `fd` as a word list of `kind`. False with `error`, the
// loader's message for it, when it is no word list: not a regular file, a
// zero byte in its first 1024 bytes, or a word that is not legitimate.
bool read_word_list(int fd, const std::string& path, EntryKind kind, WordListText& out, std::string& error);

// Builds the list, loads the file dictionary (when it exists), then the main
// user dictionary and the extras. A missing word list loads as empty; one
// that is no word list, a '+' name not found or too many of them is a fault,
// and the table then holds what was read before it.
[[nodiscard]] std::optional<Fault> load_user_dictionaries(DictTable& t, DictionaryList& list,
                                                          const Directories& dirs, const std::string& user_dic,
                                                          const std::string& file_dic, bool file_dic_exists,
                                                          LoadingNotice notice = {});

// kavlist, for each of its inputs: the words of the file and extra
// dictionaries loaded before are taken out, then the input's own are
// loaded. `list` keeps the user dictionary as its first entry.
// Faults as load_user_dictionaries.
[[nodiscard]] std::optional<Fault> load_file_dictionaries(DictTable& t, DictionaryList& list,
                                                          const Directories& dirs, const std::string& file_dic,
                                                          bool file_dic_exists, LoadingNotice notice = {});

// Loads one word list as entries of `kind`; a fault with read_word_list's
// message when it is no word list.
[[nodiscard]] std::optional<Fault> load_word_list(DictTable& t, const std::string& path, EntryKind kind,
                                                  LoadingNotice notice = {});

// Sorts by byte value and drops repeats: the order of a saved list.
void sort_word_list(std::vector<std::string>& words);

// The table's words of `kind`, sorted by byte value, once each.
std::vector<std::string> words_of_kind(const DictTable& t, EntryKind kind);

// Whether the table's words of `kind` (user or file) differ from what the
// list held when it was read.
bool word_list_changed(const DictTable& t, EntryKind kind, const DictionaryList& list);

// Writes the user or file words back: what the file holds by now (words
// another session saved meanwhile stay), with the words this session added
// and without those it took back, sorted by byte value; a file dictionary
// starts with its '+' lines. Under an exclusive lock on the file, written
// beside it and renamed over it, so a failure leaves the old one. False with
// `message` when nothing was written there: a file that is no longer a word
// list is left alone, and this session's new words go to a file beside it,
// which the message names.
bool save_word_list(const DictTable& t, const std::string& path, EntryKind kind, const DictionaryList& list,
                    std::string& message);

// The manager's save: exactly the table's words of `kind`, sorted by byte
// value, in place of whatever the file held (the user named it and agreed
// to replace it). Under the same lock as save_word_list, written beside the
// file and renamed over it. False with `message` when nothing was written.
bool write_word_list(const DictTable& t, const std::string& path, EntryKind kind, std::string& message);
