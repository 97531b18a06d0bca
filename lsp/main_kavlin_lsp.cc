// kavlin-lsp: the checker as a language server, on standard input and
// output, for editors that speak the Language Server Protocol.
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

#include "base/version.h"
#include "lsp/server_loop.h"
#include "lsp/session_exits.h"

namespace {

const char* const USAGE =
    "Usage: kavlin-lsp [--stdio]   a language server on standard input and output\n"
    "       kavlin-lsp --help      prints this text\n"
    "       kavlin-lsp --version   prints the version\n"
    "Settings come from the client, under \"kavlin\" (see man kavlin-lsp).\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(USAGE, stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!std::strcmp(argv[i], "--version")) {
      print_version("kavlin-lsp");
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (std::strcmp(argv[i], "--stdio") != 0) {  // what clients pass to say how they connect
      std::fprintf(stderr, "kavlin-lsp: unknown option \"%s\"\n%s", argv[i], USAGE);
      return 2;
    }
  }
  auto server = std::make_unique<Server>();
  start_server(*server);  // a damaged dictionary ends it here, said on standard error
  SessionExits exits;     // from now on a fatal error ends a message, not the server
  return serve(*server, STDIN_FILENO, STDOUT_FILENO);
}
