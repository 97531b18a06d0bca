// kavlist: prints the unknown words of its files, one per line, every
// occurrence in order, as the interactive checker would stop at them; with
// -a or -l, the checker editors run through a pipe.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/error.h"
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
  auto dict = std::make_unique<DictTable>(s.profile);
  // A listing only looks words up: each bucket is checked when first
  // consulted, and a short file consults few of them.
  dict->late.wanted = true;
  if (auto f = load_dictionaries(s, *dict, InputUse::read, {go_on})) raise_fault(*f);

  static char out[1 << 16];
  std::setvbuf(stdout, out, _IOFBF, sizeof out);
  int status = 0;
  // A file that cannot be read is reported and the others are listed, as
  // other tools of a shell do with their files.
  for (const std::string& name : s.cl.inputs) {
    std::string refused = take_input(s, name);
    if (refused.empty()) {
      if (auto f = load_input_dictionaries(s, *dict, {go_on})) raise_fault(*f);
      refused = list_unknown_words(s, *dict);
    }
    if (!refused.empty()) {
      std::fflush(stdout);  // the words so far come before the message
      std::fputs(refused.c_str(), stderr);
      status = 1;
    }
  }
  if (std::fflush(stdout) != 0) return 1;
  // The memory goes back with the process: freeing the table's buckets
  // and unmapping its blocks one by one first would only cost time.
  std::_Exit(status);
}
