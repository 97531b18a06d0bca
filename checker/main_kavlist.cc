// kavlist: prints the unknown words of a file, one per line, every
// occurrence in order, as the interactive checker would stop at them; with
// -a or -l, the checker editors run through a pipe.
#include <cstdio>
#include <memory>

#include "checker/pipe_mode.h"
#include "checker/pipe_options.h"
#include "checker/startup.h"
#include "checker/word_listing.h"

namespace {

bool go_on(void*, const char*) { return true; }

}  // namespace

int main(int argc, char** argv) {
  if (asks_for_pipe_mode(argc, argv)) return run_pipe_mode(argc, argv);
  Session s;
  prepare_session(s, argc, argv, InputUse::read, {go_on});
  if (s.cl.help_requested) {
    std::fputs(USAGE_TEXT, stdout);
    return 0;
  }
  auto dict = std::make_unique<DictTable>(s.profile);
  load_dictionaries(s, *dict, InputUse::read, {go_on});

  static char out[1 << 16];
  std::setvbuf(stdout, out, _IOFBF, sizeof out);
  list_unknown_words(s, *dict);
  if (std::fflush(stdout) != 0) return 1;
  return 0;
}
