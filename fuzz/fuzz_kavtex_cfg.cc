// kavtex.cfg as either program reads it; the commands it defines then take
// part in scanning a LaTeX text.
#include <string>

#include "base/profile.h"
#include "dict/edit.h"
#include "fuzz_support.h"
#include "scan/scanner.h"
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
  if (!unless_refused([&] { read_kavtex_cfg(p, commands, path); })) return 0;
  FUZZ_CHECK(commands.entries.size() <= MAX_KAVTEX_ENTRIES + 2);
  FUZZ_CHECK(commands.short_verb.size() <= SHORT_VERB_MAX);
  for (const std::string& e : commands.entries) {
    FUZZ_CHECK(e.size() >= 2 && e[0] >= '0' && e[0] <= '9');
    const std::string* found = find_tex_command(commands, e.c_str() + 1, static_cast<int>(e.size()) - 1);
    FUZZ_CHECK(found != nullptr);
  }

  DictTable dict(kavlin_profile);
  add_entry(dict, "text", EntryKind::base);
  ScanContext sc;
  sc.settings.tex_mode = true;
  sc.settings.math_ignore = sc.settings.percent_ignore = true;
  sc.commands = &commands;
  sc.dict = &dict;
  TexState state;
  start_tex_state(state, commands);
  for (std::string line : {"\\begin{document} Some text \\emph{qqword} and $x$ % cmnt",
                           "\\verb|zz| \\foo{arg}{more} \\bar[opt]{x} text", "\\end{document}"}) {
    int pos = 0;
    FoundWord f;
    while (pos < static_cast<int>(line.size()) && next_unknown_word(sc, line, pos, state, f)) {
    }
  }
  end_tex_input(sc, state);
  return 0;
}
