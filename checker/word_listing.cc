#include "checker/word_listing.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/error.h"
#include "scan/document.h"

namespace {

// Where LaTeX text ran on further than TeX allows: "FILE:LINE: what".
void tex_notice(void* context, std::uint32_t line, const char* text) {
  std::fflush(stdout);
  const std::string& input = *static_cast<const std::string*>(context);
  std::fprintf(stderr, "%s:%lu: %s\n", input.c_str(), static_cast<unsigned long>(line), text);
}

// The word as the input has it: its own bytes when its line is at hand
// (the line last read, or one a command's arguments went past), else
// written in the input's encoding.
void print_word(const DocumentReader& d, const FoundWord& f) {
  std::size_t n = std::strlen(f.word);
  const TextLine* passed = passed_line(d, f);
  const TextLine& l = passed ? *passed : d.current;
  bool here = !f.lines_back && d.text.compare(static_cast<std::size_t>(f.start), n, f.word) == 0;
  if (here && l.raw.empty()) {
    std::fputs(f.word, stdout);
  } else if (here || (passed && !l.raw.empty() && f.start + n < l.at.size())) {
    std::string_view w = raw_span(l, static_cast<std::size_t>(f.start), n);
    std::fwrite(w.data(), 1, w.size(), stdout);
  } else {
    std::string w = encode_text(notation(d), f.word, "", "");
    std::fwrite(w.data(), 1, w.size(), stdout);
  }
  std::fputc('\n', stdout);
}

}  // namespace

std::string list_unknown_words(const Session& s, DictTable& dict, bool notices) {
  const std::string& name = s.cl.input;
  auto d = std::make_unique<DocumentReader>();
  d->sc.settings = s.cfg.scan;
  d->format = s.format;
  d->format_by_first_line = format_by_content(name, s.cl.format, s.cl.t_on);
  d->sc.commands = &s.commands;
  d->sc.dict = &dict;
  if (notices) d->sc.notice = tex_notice;
  d->sc.notice_context = const_cast<std::string*>(&name);
  if (!open_document(*d, name.c_str(), s.cl.encoding)) return cannot_open(name);
  if (d->in.nul_at < 0) {
    FoundWord f;
    while (next_document_word(*d, WordTest::unknown, f)) print_word(*d, f);
  }
  close_document(*d);
  if (d->in.nul_at >= 0) return has_nul(name, d->in.nul_at);
  if (d->in.failed) zerror("Can't read \"%s\".", name.c_str());
  return "";
}
