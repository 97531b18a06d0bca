#include "base/file_faults.h"

#include <sys/stat.h>

bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string is_a_directory(const std::string& name) { return "\"" + name + "\" is a directory"; }

std::string not_a_text_file(const std::string& name, std::int64_t nul_at) {
  return "\"" + name + "\" is not a text file (a NUL byte at offset " + std::to_string(nul_at) + ")";
}

std::string a_word_list_not_a_dictionary(const std::string& name) {
  return "\"" + name + "\" is a word list, not a dictionary";
}
