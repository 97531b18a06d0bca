// The rules of code on any bytes, in every language: every prose run they
// give lies inside its line, in order, and the lines read as they say keep
// one place for each of their characters; a document read whole and one
// read line by line (as the pipe reads it) agree, and whatever they leave
// open is said on a line of the document.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "prose_check.h"
#include "scan/code.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::vector<std::string_view> lines = split_lines({reinterpret_cast<const char*>(data + 1), size - 1});
  constexpr Format CODE[] = {Format::c,     Format::js,   Format::css,  Format::python,
                             Format::shell, Format::perl, Format::ruby, Format::script};
  const Format f = CODE[data[0] % 8];
  WholeText text;
  for (std::string_view l : lines) text.add_line(l);
  DocumentRuns runs;
  DocumentNames names;
  std::vector<FormatNotice> notices;
  mark_code_document(f, text, runs, names, notices);
  FUZZ_CHECK(runs.lines() == lines.size());

  CodeState state;
  start_code(state);
  DocumentNames line_names;
  std::vector<FormatNotice> line_notices;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    check_runs(runs.of(i), lines[i].size());
    check_applied(lines[i], runs.of(i), Markup::none);
    ProseRuns line_runs;
    mark_code(state, syntax_of(f), lines[i], static_cast<std::uint32_t>(i + 1), {line_runs, line_names, line_notices});
    const std::span<const ProseRun> whole = runs.of(i);
    FUZZ_CHECK(line_runs.runs.size() == whole.size());
    for (std::size_t r = 0; r < whole.size(); ++r)
      FUZZ_CHECK(line_runs.runs[r].from == whole[r].from && line_runs.runs[r].to == whole[r].to);
  }
  FUZZ_CHECK(line_names.fingerprint == names.fingerprint);
  for (const FormatNotice& n : notices) FUZZ_CHECK(n.line >= 1 && n.line <= lines.size());
  return 0;
}
