#pragma once

#include <string>
#include <vector>

#include "base/directories.h"
#include "dict/table.h"

// The checker's word lists: entry 0 is the main user dictionary, the others
// the extra dictionaries named by '+' lines at the top of the file dictionary.
struct DictionaryList {
  std::vector<std::string> paths;
};

constexpr int MAX_DICTIONARIES = 10;

// Shown before each list is read (the message line, once there is one).
using LoadingNotice = void (*)(const std::string& path);

// Builds the list, loads the file dictionary (when it exists), then the main
// user dictionary and the extras. A missing word list loads as empty.
void load_user_dictionaries(DictTable& t, DictionaryList& list, const Directories& dirs,
                            const std::string& user_dic, const std::string& file_dic, bool file_dic_exists,
                            LoadingNotice notice = nullptr);

// Loads one word list as entries of `kind`.
void load_word_list(DictTable& t, const std::string& path, EntryKind kind, LoadingNotice notice = nullptr);

// Writes the user or file words, sorted by byte value; the file dictionary
// starts with the '+' lines of the list. Written beside the old file and
// renamed over it, so a failure leaves the old one.
void save_word_list(const DictTable& t, const std::string& path, EntryKind kind, const DictionaryList& list);
