// helpc: compiles the help sources into kavlin.hlp and writes the header
// with the seek positions both programs use to find its topics.
//
// usage: helpc OUT.hlp OUT_SEEK.h SOURCE...

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/help_compile.h"
#include "tools/help_header.h"
#include "tools/help_positions.h"
#include "tools/help_source.h"

namespace {

bool read_whole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  // An empty file sets the fail state of ss, not of in, so it still counts as read; a file that
  // cannot be opened leaves in failed.
  ss << in.rdbuf();
  text = ss.str();
  return static_cast<bool>(in);
}

bool write_whole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // Closing writes out what is still buffered, so a late write error shows in the state returned.
  out.close();
  return static_cast<bool>(out);
}

int fail(const std::string& message, const std::string& path = "") {
  std::fprintf(stderr, "helpc: %s%s\n", message.c_str(), path.c_str());
  return 1;
}

// Goes on after a bad source so that one run reports the problems of all of them. Sorting waits
// until all are read, because a topic number may be repeated in another file.
bool read_sources(int argc, char** argv, std::vector<HelpText>& topics, HelpErrors& errors) {
  for (int k = 3; k < argc; ++k) {
    std::string text;
    if (!read_whole(argv[k], text)) {
      errors.push_back(std::string(argv[k]) + ": cannot read the file");
      continue;
    }
    for (HelpText& t : parse_help_source(argv[k], text, errors)) topics.push_back(std::move(t));
  }
  sort_help_topics(topics, errors);
  for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  return errors.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return fail("usage: helpc OUT.hlp OUT_SEEK.h SOURCE...");
  std::string hlp = argv[1], header = argv[2];
  std::vector<HelpText> topics;
  HelpErrors errors;
  if (!read_sources(argc, argv, topics, errors)) return 1;

  CompiledHelp compiled = compile_help(topics);
  if (!write_whole(hlp, compiled.bytes)) return fail("cannot write ", hlp);
  // The search reads the file back from disk, so the file has to be written before it. The header
  // comes last, once every topic has been found with these positions.
  HelpSeek seek = find_help_seek(hlp, topics, compiled);
  std::string problem = check_help_seek(hlp, topics, seek);
  if (!problem.empty()) {
    std::remove(hlp.c_str());  // a file the programs cannot read must not look up to date
    return fail(problem);
  }
  if (!write_whole(header, help_seek_header(seek, compiled.bytes.size()))) {
    // The help file is of use only with the seek positions made for it, so it does not stay
    // without its header.
    std::remove(hlp.c_str());
    return fail("cannot write ", header);
  }
  std::printf("%s: %zu topics, %zu bytes\n", hlp.c_str(), topics.size(), compiled.bytes.size());
  return 0;
}
