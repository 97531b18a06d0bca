// The checker's word lists: a file dictionary whose '+' lines name extra
// lists, the user dictionary and two extras, cut from one input. What loads
// holds sound buckets; a word added and saved comes back, and the saved
// lists read as word lists again.
#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "base/profile.h"
#include "dict/edit.h"
#include "dict/word_lists.h"
#include "word/tex_letters.h"
#include "dictionary_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

namespace {

bool reads_as_list(const std::string& path, EntryKind kind, WordListText& text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string error;
  bool ok = read_word_list(fd, path, kind, text, error);
  ::close(fd);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parts = input_parts({reinterpret_cast<const char*>(data), size}, 4);
  const char* names[] = {"doc.dic", "user.dic", "a.dic", "b.dic"};
  for (const char* n : names) ::unlink(n);
  for (std::size_t i = 0; i < parts.size(); ++i) scratch_file(names[i], parts[i]);
  Directories dirs{"./", "./", false};
  auto t = std::make_unique<DictTable>(kavlin_profile);
  DictionaryList list;
  bool loaded = false;
  unless_refused([&] {
    loaded = !load_user_dictionaries(*t, list, dirs, "user.dic", "doc.dic", ::access("doc.dic", F_OK) == 0);
  });
  if (!loaded) return 0;
  check_table(*t);

  // This session's additions, saved and read back.
  add_entry(*t, "qzxvw", EntryKind::user);
  add_entry(*t, "wvxzq", EntryKind::file);
  for (auto [path, kind] : {std::pair{"user.dic", EntryKind::user}, std::pair{"doc.dic", EntryKind::file}}) {
    std::string message;
    if (!save_word_list(*t, path, kind, list, message)) continue;  // a list it may not overwrite
    WordListText back;
    FUZZ_CHECK(reads_as_list(path, kind, back));
    // The word may have been in the list already, written in LaTeX notation
    // ("\-wvxzq"): it is kept as written, and reads as the same word.
    const char* added = kind == EntryKind::user ? "qzxvw" : "wvxzq";
    FUZZ_CHECK(std::any_of(back.words.begin(), back.words.end(),
                           [added](const std::string& w) { return tex_lookup_form(w) == added; }));
    if (kind == EntryKind::file) FUZZ_CHECK(back.includes == list.file_includes);
  }
  return 0;
}
