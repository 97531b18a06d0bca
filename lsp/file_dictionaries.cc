#include "lsp/file_dictionaries.h"

#include <sys/stat.h>

#include "checker/adding_words.h"

namespace {

bool is_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void load(FileDictionary& f, const Session& s, const std::string& path) {
  f.words = std::make_unique<DictTable>(s.profile);
  if (auto fault = load_file_dictionaries(*f.words, f.list, s.dirs, path, is_file(path))) {
    f.problem = fault->message;
    f.words = std::make_unique<DictTable>(s.profile);
    f.list = DictionaryList{};
  }
}

}  // namespace

FileDictionary& file_dictionary(FileDictionaries& all, const Session& s, const std::string& path) {
  auto [it, fresh] = all.try_emplace(path);
  if (fresh) load(it->second, s, path);
  return it->second;
}

bool add_file_word(FileDictionary& f, const std::string& path, const std::string& form, std::string& message) {
  std::string problem;
  const Admission a = admit_word(*f.words, form, EntryKind::file, problem);
  if (a == Admission::refused) {
    message = "not added: " + problem;
    return false;
  }
  if (!word_list_changed(*f.words, EntryKind::file, f.list)) return true;
  if (!save_word_list(*f.words, path, EntryKind::file, f.list, message)) return false;
  f.list.file_words = words_of_kind(*f.words, EntryKind::file);
  return true;
}
