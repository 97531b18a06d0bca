// kavlin: the interactive checker.
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "checker/startup.h"
#include "checker_screen/checker_screen.h"
#include "checker_screen/checker_session.h"
#include "platform/exit.h"
#include "platform/terminal.h"

namespace {

// Asked on the console until the screen exists.
bool ask_console(void*, const char* question) {
  std::printf("\r\n%s\r\n\r\nContinue anyway? (y/n) : ", question);
  std::fflush(stdout);
  int c = std::getchar();
  std::printf("%c\r\n\r\n", c == EOF ? ' ' : c);
  return c == 'y' || c == 'Y';
}

}  // namespace

int main(int argc, char** argv) {
  Session s;
  prepare_session(s, argc, argv, InputUse::rewrite, {ask_console});
  if (s.cl.help_requested) {
    // ?, -h and --help show the help screen; where the screen cannot be
    // taken (output into a pipe or a file), the same text is printed.
    std::string why;
    if (!terminal_usable("kavlin", why)) {
      print_help_topic(s.profile, 11, s.dirs);
      program_exit(0);
    }
    Video v{s.profile};
    start_checker_screen(v, s.cfg, terminal_backend("kavlin"));
    show_help_topic(v, 11, s.dirs);
    zvideo_done(v, 0);
  }
  run_checker_session(s, terminal_backend("kavlin"));
}
