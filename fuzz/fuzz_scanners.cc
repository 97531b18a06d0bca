// The scanners on any text: plain or LaTeX, with any settings, as the
// checker walks a file line by line (arguments running on into following
// lines), and as the manager's collector reads it into the user dictionary.
#include <memory>
#include <string>
#include <vector>

#include "base/profile.h"
#include "dict/edit.h"
#include "dictionary_check.h"
#include "fuzz_support.h"
#include "scan/collect.h"
#include "scan/document.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

namespace {

struct Lines {
  std::vector<std::string_view> all;
  std::size_t next = 0;
};

bool fetch(void* context, std::string& line) {
  auto& l = *static_cast<Lines*>(context);
  if (l.next >= l.all.size()) return false;
  line.assign(l.all[l.next++]);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  ScanSettings settings;
  settings.min_len = 2 + data[0] % 8;
  settings.tex_mode = data[0] & 8;
  settings.math_ignore = data[0] & 16;
  settings.percent_ignore = data[0] & 32;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  TexCommands commands;
  commands.entries.push_back("2newcommand");
  commands.entries.push_back("0item");
  commands.short_verb = "|";

  auto dict = std::make_unique<DictTable>(kavlin_profile);
  for (const char* w : {"the", "text", "word", "words", "known"}) add_entry(*dict, w, EntryKind::base);
  auto d = std::make_unique<DocumentReader>();
  d->sc.settings = settings;
  d->sc.commands = &commands;
  d->sc.dict = dict.get();
  start_document(*d);
  Lines lines{split_lines(text), 0};
  d->sc.fetch = fetch;
  d->sc.fetch_context = &lines;
  std::string line;
  while (fetch(&lines, line)) {
    TextLine l;
    l.text = line;
    hand_over_line(*d, l);
    line = scan_text(l);
    int pos = 0;
    FoundWord f;
    while (pos < static_cast<int>(line.size())) {
      int before = pos;
      std::size_t fetched = lines.next;
      if (!next_word(*d, line, pos, WordTest::unknown, f)) break;
      FUZZ_CHECK(pos > before || lines.next > fetched);  // the scan moves on
      FUZZ_CHECK(f.start >= 0 && f.word[0]);
      if (f.lines_back == 0) FUZZ_CHECK(f.start < static_cast<int>(line.size()));
    }
  }
  end_document(*d);

  if (data[0] & 64) {
    auto manager = std::make_unique<DictTable>(vocabox_profile);
    std::string path = scratch_file("text.txt", text);
    std::uint32_t added = 0;
    bool opened = false;
    if (unless_refused([&] { opened = !collect_words(*manager, path.c_str(), settings, commands, added); }) && opened)
      check_table(*manager);
  }
  return 0;
}
