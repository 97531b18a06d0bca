// kavtex.cfg as either program reads it; the commands it defines then take
// part in scanning a LaTeX text.
#include <string>

#include "base/profile.h"
#include "dict/edit.h"
#include "fuzz_support.h"
#include "scan/document.h"
#include "scan/tex_commands.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const Profile& p = data[0] & 1 ? vocabox_profile : kavlin_profile;
  std::string path = scratch_file("kavtex.cfg", {reinterpret_cast<const char*>(data + 1), size - 1});
  TexCommands commands;
  if (read_kavtex_cfg(p, commands, path)) return 0;
  FUZZ_CHECK(commands.entries.size() <= MAX_KAVTEX_ENTRIES + 2);
  FUZZ_CHECK(commands.short_verb.size() <= SHORT_VERB_MAX);
  for (const std::string& e : commands.entries) {
    FUZZ_CHECK(e.size() >= 2 && e[0] >= '0' && e[0] <= '9');
    const std::string* found = find_tex_command(commands, e.c_str() + 1, static_cast<int>(e.size()) - 1);
    FUZZ_CHECK(found != nullptr);
  }

  DictTable dict(kavlin_profile);
  add_entry(dict, "text", EntryKind::base);
  auto d = std::make_unique<DocumentReader>();
  d->sc.settings.tex_mode = true;
  d->sc.settings.math_ignore = d->sc.settings.percent_ignore = true;
  d->sc.commands = &commands;
  d->sc.dict = &dict;
  start_document(*d);
  for (const char* text : {"\\begin{document} Some text \\emph{qqword} and $x$ % cmnt",
                           "\\verb|zz| \\foo{arg}{more} \\bar[opt]{x} text", "\\end{document}"}) {
    TextLine l;
    l.text = text;
    hand_over_line(*d, l);
    std::string line = scan_text(l);
    int pos = 0;
    FoundWord f;
    while (pos < static_cast<int>(line.size()) && next_word(*d, line, pos, WordTest::unknown, f)) {
    }
  }
  end_document(*d);
  return 0;
}
