#pragma once

#include <map>
#include <memory>
#include <string>

#include "checker/startup.h"

// The file dictionary of a document, as kavlin reads and saves it beside the
// file, with the word lists its '+' lines include: a table of its own, since
// each document has its own.
struct FileDictionary {
  std::unique_ptr<DictTable> words;
  DictionaryList list;  // what it held when read, for the save
  std::string problem;  // why it could not be read, for the user; it is empty then
};

// By path; documents beside each other in two formats share one.
using FileDictionaries = std::map<std::string, FileDictionary>;

// The file dictionary at `path`, read the first time it is asked for.
FileDictionary& file_dictionary(FileDictionaries& all, const Session& s, const std::string& path);

// Adds `form` (code page 437) to it and saves it, merged with what the file
// holds by then. False with `message` when the word was not added or the
// file not written.
bool add_file_word(FileDictionary& f, const std::string& path, const std::string& form, std::string& message);
