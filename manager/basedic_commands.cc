#include "manager/basedic_commands.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "base/error.h"
#include "base/file_faults.h"
#include "base/file_helpers.h"
#include "base/line_input.h"
#include "base/pattern.h"
#include "base/white_space.h"
#include "base/wordcmp.h"
#include "dict/base_file.h"
#include "dict/edit.h"
#include "dict/enumerate.h"
#include "dict/knows.h"
#include "dict/word_lists.h"
#include "manager/questions.h"
#include "manager/work_output.h"
#include "platform/leftovers.h"
#include "platform/replace_file.h"
#include "word/tex_letters.h"

namespace {

// A base dictionary's first line, after the 3-byte count, holds a marker
// byte; a word list or other text has none, so it is refused here rather
// than found corrupt once the loaded dictionaries are gone.
// Why the file cannot be a base dictionary to load, or "".
std::string not_loadable(const std::string& path) {
  if (is_directory(path)) return is_a_directory(path);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "Can't open \"" + path + "\"";
  unsigned char buf[1024];
  std::size_t got = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  if (holds_a_word_list(buf, got)) return a_word_list_not_a_dictionary(path);
  return "";
}

void clear_and_say(Manager& m, Which which) {
  static const char* const NAMES[] = {"", "User", "Base", "Base/user"};
  unsigned long n = which == WHICH_USER ? m.dict.user_count
                    : which == WHICH_BASE ? m.dict.base_count
                                          : m.dict.base_count + m.dict.user_count;
  clear_words(m.dict, which);
  say_done(m, "%s dictionary cleared (%lu words).\n\n", NAMES[which], n);
}

const char* tally_name(Which which) {
  return which == WHICH_USER ? "UserDic" : which == WHICH_BASE ? "BaseDic" : "Base/User-Dic";
}

bool user_dictionary_empty(Manager& m) {
  if (m.dict.user_count == 0) return true;
  say_refused(m, "UserDic must be empty.\n\n");
  return false;
}

// The first word of a line, when it is longer than one character, as the
// dictionaries hold it (Schr\"odinger is Schrödinger, as in every word list).
bool list_word(const char* line, std::string& word) {
  word = tex_lookup_form(std::string(first_word(line)));
  return word.size() > 1;
}

// A word typed in LaTeX notation is the word its letters spell.
bool ask_word(Manager& m, const char* prompt, std::string& word) {
  if (!ask(m, prompt, word, WORD_BOX)) return false;
  word = tex_lookup_form(word);
  return true;
}

// The pattern with its LaTeX letter commands (\"o, {\"o}, \ss) as the letters
// the dictionaries hold; the pattern's own escapes (\*, \?, \[, \-, \\)
// stay as they are.
std::string pattern_letters(const std::string& pattern) {
  std::string out;
  for (const char* p = pattern.c_str(); *p;) {
    int length = p[0] == '\\' ? tex_letter_at(p).length : 0;
    if (p[0] == '{' && p[1] == '\\') {
      int inner = tex_letter_at(p + 1).length;
      if (inner && p[1 + inner] == '}') length = inner + 2;
    }
    if (length)
      out += tex_lookup_form(std::string(p, length));
    else
      out.append(p, length = p[0] == '\\' && p[1] ? 2 : 1);
    p += length;
  }
  return out;
}

// What a cut-off save of the dictionary at `path` left is kept aside, and
// said, before the dictionary is read or written.
void say_leftovers(Manager& m, const std::string& path) {
  const std::string said = settle_leftovers(link_target(path), Leftovers::keep);
  if (!said.empty()) say(m, "%s\n\n", said.c_str());
}

}  // namespace

void load_command(Manager& m) {
  std::string name = m.base_name;
  if (!ask_file_name(m, "Enter the base dictionary name to load :", name)) return;
  m.base_name = name;
  if (std::string why = not_loadable(name); !why.empty()) {
    say_refused(m, "%s.\n\n", why.c_str());
    return;
  }
  int cls = file_class(name, 3);
  if (cls <= 1 && cls != 255) {
    say_refused(m, "\"%s\" is NOT a dictionary file.\n\n", name.c_str());
    return;
  }
  if (!confirm_discard(m, WHICH_BOTH)) return;
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    say_refused(m, "Can't open \"%s\".\n\n", name.c_str());
    return;
  }
  clear_silently(m);
  say_leftovers(m, name);
  notice(m, "Loading \"%s\"...", name.c_str());
  // The dictionaries in hand are gone already: a damaged file ends the
  // manager as it would end the checker.
  if (auto f = load_base_dictionary(m.dict, fd, name.c_str())) raise_fault(*f);
  notice_done(m);
  say_done(m, "The base dictionary \"%s\" loaded (%lu words).\n\n", name.c_str(),
           static_cast<unsigned long>(m.dict.base_count));
}

SaveResult save_command(Manager& m, Which which) {
  if (dictionary_empty(m, which)) return SaveResult::nothing;
  const char* kind = dictionary_name(which);
  std::string& remembered = which == WHICH_USER ? m.user_name : m.base_name;
  std::string path = remembered;
  char prompt[64];
  std::snprintf(prompt, sizeof prompt, "Enter the %s dictionary name to save :", kind);
  if (!ask_file_name(m, prompt, path)) return SaveResult::nothing;
  remembered = path;
  switch (ask_to_write(m, path, "dictionary", "Overwrite existing dictionary?")) {
    case WriteAnswer::refused: return SaveResult::refused;
    case WriteAnswer::canceled: return SaveResult::nothing;
    case WriteAnswer::go: break;
  }
  say_leftovers(m, path);
  notice(m, "Writing to \"%s\"...", path.c_str());
  std::string error;
  bool ok = which == WHICH_USER ? write_word_list(m.dict, path, EntryKind::user, error)
                                : write_base_dictionary(m.dict, path.c_str(), error);
  notice_done(m);
  if (!ok) {
    say_refused(m, "The dictionary could not be written: %s.\nNothing was changed.\n\n", error.c_str());
    return SaveResult::refused;
  }
  m.dict.changed &= static_cast<std::uint8_t>(~(which == WHICH_USER ? CHANGED_USER : CHANGED_BASE));
  unsigned long words = which == WHICH_USER ? m.dict.user_count : m.dict.base_count;
  say_done(m, "%s dictionary written to \"%s\" (%lu words).\n\n", kind, path.c_str(), words);
  return SaveResult::saved;
}

void insert_command(Manager& m) {
  std::string word;
  if (!ask_word(m, "Enter a word to insert :", word)) return;
  if (knows(m.dict, word))
    say_refused(m, "[%s] exists already.  Insertion failed.\n\n", word.c_str());
  else if (!insert_word(m.dict, word.c_str(), EntryKind::base, reasons_to_work(m)))
    say_refused(m, "[%s] is not a legitimate word.  Insertion failed.\n\n", word.c_str());
  else
    say_done(m, "[%s] ----- inserted into permanent dictionary.\n\n", word.c_str());
}

void delete_word_command(Manager& m) {
  if (dictionary_empty(m, WHICH_BASE) || !user_dictionary_empty(m)) return;
  std::string word;
  if (!ask_word(m, "Enter a word to delete :", word)) return;
  if (remove_word(m.dict, word.c_str()))
    say_done(m, "[%s] ----- deleted.\n\n", word.c_str());
  else
    say_refused(m, "[%s] does not exist.  Deletion failed.\n\n", word.c_str());
}

void delete_words_command(Manager& m) {
  if (dictionary_empty(m, WHICH_BASE) || !user_dictionary_empty(m)) return;
  std::string name;
  if (!ask(m, "Enter the file name :", name, NAME_BOX)) return;
  auto in = std::make_unique<LineInput>();
  if (is_directory(name)) {
    say_refused(m, "%s.\n\n", is_a_directory(name).c_str());
    return;
  }
  if (target_of(name) == Target::not_a_file || !open_line_input(*in, name.c_str(), m.options.encoding)) {
    say_refused(m, "Can't open \"%s\".\n\n", name.c_str());
    return;
  }
  if (in->nul_at >= 0) {  // anywhere in the file: it was all looked at when opened
    close_line_input(*in);
    say_refused(m, "%s.\n\n", not_a_text_file(name, in->nul_at).c_str());
    return;
  }
  notice(m, "Deleting words in \"%s\" from BaseDic...", name.c_str());
  TextLine line;
  std::string word;
  unsigned deleted = 0, dotted = 1;  // a dot at the start and after every hundredth deletion
  while (read_line(*in, line) && list_word(line.text.c_str(), word)) {
    if (deleted % 100 == 0 && dotted != deleted) {
      print_to_work(&m, ".");
      dotted = deleted;
    }
    if (remove_word(m.dict, word.c_str()))
      ++deleted;
    else
      say(m, "[%s] doesn't exist\n", word.c_str());
  }
  close_line_input(*in);
  notice_done(m);
  say(m, "\n");
  say_done(m, "%u words deleted.\n\n", deleted);
}

void count_command(Manager& m, Which which, Tally tally) {
  if (dictionary_empty(m, which)) return;
  std::string pattern = "*";
  if (!ask(m, "Enter the pattern : ", pattern, WORD_BOX)) return;
  pattern = pattern_letters(pattern);
  if (!pattern_ok(pattern)) {
    say_refused(m, "%s is not legal expression.\n\n", pattern.c_str());
    return;
  }
  const char* name = tally_name(which);
  notice(m, "%s words in %s that match the pattern <%s>...", tally == Tally::count ? "Counting" : "Collecting", name,
         pattern.c_str());
  unsigned long matched = 0;
  std::vector<std::string> kept, words;
  if (tally == Tally::count && pattern == "*") {
    print_to_work(&m, std::string((NUM_SLOTS + 99) / 100, '.').c_str());
    matched = count_words(m.dict, which);  // the recount: a base total off the count is fatal
  } else {
    for (int h = 0; h < NUM_SLOTS; ++h) {
      if (h % 100 == 0) print_to_work(&m, ".");
      const std::uint8_t* b = checked_bucket(m.dict, h);
      if (!b) continue;
      words.clear();
      bucket_words(m.dict.profile, b, which, words);
      for (std::string& w : words) {
        if (!pattern_match(w, pattern, false)) continue;
        ++matched;
        if (tally == Tally::find && kept.size() < FIND_SHOWN) kept.push_back(std::move(w));
      }
    }
  }
  notice_done(m);
  say(m, "\n");
  say_done(m, "%lu words in %s match the pattern <%s>.\n", matched, name, pattern.c_str());
  if (tally == Tally::find) {
    if (matched > FIND_SHOWN) say_refused(m, "Only %d words will be displayed.\n", FIND_SHOWN);
    std::sort(kept.begin(), kept.end(), [](const std::string& a, const std::string& b) {
      return wordcmp(a.c_str(), b.c_str()) < 0;
    });
    for (const std::string& w : kept) say(m, "%s\n", w.c_str());
  }
  say(m, "\n");
}

void clear_command(Manager& m, Which which) {
  if (dictionary_empty(m, which) || !confirm_discard(m, which)) return;
  clear_and_say(m, which);
}

void clear_silently(Manager& m) {
  if (m.dict.user_count || m.dict.base_count)
    clear_and_say(m, WHICH_BOTH);
  else
    clear_words(m.dict, WHICH_BOTH);  // a loader fills empty slots only
}
