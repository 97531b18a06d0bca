#include "checker/word_listing.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/error.h"
#include "base/line_input.h"
#include "scan/scanner.h"

namespace {

struct Reader {
  LineInput in;
  TextLine line;
  ScanContext* sc = nullptr;
  // Made with make_unique, a Reader would be zeroed first, the input's
  // buffer and its 16 pages with it; the reads fill that buffer.
  Reader() {}
};

bool fetch(void* context, std::string& text) {
  auto* r = static_cast<Reader*>(context);
  if (!read_line(r->in, r->line)) return false;
  r->sc->foreign_letters = holds_foreign_letter(r->in.encoding, r->line);
  text.swap(r->line.text);
  return true;
}

// Where LaTeX text ran on further than TeX allows: "FILE:LINE: what".
void tex_notice(void* context, std::uint32_t line, const char* text) {
  std::fflush(stdout);
  const std::string& input = *static_cast<const std::string*>(context);
  std::fprintf(stderr, "%s:%lu: %s\n", input.c_str(), static_cast<unsigned long>(line), text);
}

// The word as the input has it: its own bytes when it lies on the line
// last read, else written in the input's encoding.
void print_word(const Reader& r, const std::string& text, const FoundWord& f) {
  std::size_t n = std::strlen(f.word);
  const TextLine& l = r.line;  // its text is now `text`; its bytes and their places stay
  bool here = !f.lines_back && text.compare(static_cast<std::size_t>(f.start), n, f.word) == 0;
  if (here && l.raw.empty()) {
    std::fputs(f.word, stdout);
  } else if (here) {
    std::string_view w = raw_span(l, static_cast<std::size_t>(f.start), n);
    std::fwrite(w.data(), 1, w.size(), stdout);
  } else {
    std::string w = encode_text(r.in.encoding, f.word, "", "");
    std::fwrite(w.data(), 1, w.size(), stdout);
  }
  std::fputc('\n', stdout);
}

}  // namespace

void list_unknown_words(const Session& s, DictTable& dict, bool notices) {
  auto reader = std::make_unique<Reader>();
  if (!open_line_input(reader->in, s.cl.input.c_str(), s.cl.encoding)) zerror("Can't open \"%s\".", s.cl.input.c_str());
  ScanContext sc;
  sc.settings = s.cfg.scan;
  sc.commands = &s.commands;
  sc.dict = &dict;
  sc.fetch = fetch;
  sc.fetch_context = reader.get();
  if (notices) sc.notice = tex_notice;
  sc.notice_context = const_cast<std::string*>(&s.cl.input);
  reader->sc = &sc;

  std::string text;
  TexState tex;
  start_tex_state(tex, s.commands);
  while (fetch(reader.get(), text)) {
    ++sc.line;
    int pos = 0;
    FoundWord f;
    do {
      if (!next_unknown_word(sc, text, pos, tex, f)) break;
      print_word(*reader, text, f);
    } while (pos < static_cast<int>(text.size()));
  }
  if (sc.settings.tex_mode) end_tex_input(sc, tex);
  close_line_input(reader->in);
  if (reader->in.failed) zerror("Can't read \"%s\".", s.cl.input.c_str());
}
