#pragma once

#include <cstdint>
#include <string>

// One wording for each fault a file named by the user can have, the same in
// every program, each with the file's name: on the screen, in the work area
// and on standard error alike. Sentences without their full stop, which
// the caller puts where the text ends.

bool is_directory(const std::string& path);

// "\"notes\" is a directory"
std::string is_a_directory(const std::string& name);

// "\"a.bin\" is not a text file (a NUL byte at offset 1234)"
std::string not_a_text_file(const std::string& name, std::int64_t nul_at);

// "\"words.txt\" is a word list, not a dictionary"
std::string a_word_list_not_a_dictionary(const std::string& name);
