// Whole checking runs of documents in every format: whatever the bytes, the
// checker writes back every byte outside the words it was told to replace
// as it was, and each replaced word in the document's own notation. Every
// unknown word is replaced by itself behind "Qq"; the file must then be the
// input with exactly those replacements made where the words stood.
#include <memory>
#include <string>

#include "base/profile.h"
#include "checker/driver.h"
#include "dict/edit.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

namespace {

// One replacement as the document saw it: on which line, at which byte of
// the line as it then stood, which bytes went and which came.
struct Replaced {
  std::uint32_t line;
  std::size_t at, old_size;
  std::string bytes;
};

struct Recorder {
  CheckRun* run = nullptr;
  std::vector<Replaced> replaced;
};

Decision replace_behind_qq(void* context, const JournalEntry& e, const char*, int position) {
  auto& r = *static_cast<Recorder*>(context);
  const TextLine& line = r.run->ring.slots[e.spot.line];
  const std::string text = "Qq" + e.spot.word;
  r.replaced.push_back({line.number, raw_offset(line, static_cast<std::size_t>(position)), e.spot.raw.size(),
                        encode_text(notation(r.run->doc), text, e.spot.word, e.spot.raw)});
  return Decision{Answer::decided, DEC_REPLACE, text, ""};
}

// The lines of a document as the checker reads them: cut at each line
// feed, a carriage return before it going with the line end.
struct Line {
  std::string bytes, end;
};
std::vector<Line> lines_of(std::string_view doc) {
  std::vector<Line> lines;
  while (!doc.empty()) {
    std::size_t lf = doc.find('\n');
    std::string_view l = doc.substr(0, lf);
    Line line{std::string(l), lf == std::string_view::npos ? "" : "\n"};
    if (!line.end.empty() && !line.bytes.empty() && line.bytes.back() == '\r') line.bytes.pop_back(), line.end = "\r\n";
    lines.push_back(line);
    doc.remove_prefix(lf == std::string_view::npos ? doc.size() : lf + 1);
  }
  return lines;
}

std::string expected_output(std::string_view doc, const std::vector<Replaced>& replaced) {
  std::vector<Line> lines = lines_of(doc);
  for (const Replaced& r : replaced) {
    FUZZ_CHECK(r.line >= 1 && r.line <= lines.size());
    std::string& l = lines[r.line - 1].bytes;
    FUZZ_CHECK(r.at + r.old_size <= l.size());
    l.replace(r.at, r.old_size, r.bytes);
  }
  std::string out;
  for (const Line& l : lines) out += l.bytes + l.end;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  constexpr Format FORMATS[] = {Format::text, Format::latex,  Format::markdown, Format::html,
                                Format::xml,  Format::c,      Format::python,   Format::shell};
  std::string input = scratch_file("doc.txt", text);

  auto dict = std::make_unique<DictTable>(kavlin_profile);
  for (const char* w : {"the", "cat", "sat", "on", "mat", "text"}) add_entry(*dict, w, EntryKind::base);
  TexCommands commands;
  auto run = std::make_unique<CheckRun>();
  init_line_ring(run->ring, data[0] & 8 ? 64 : 1 << 20, 1000);
  run->doc.sc.dict = dict.get();
  run->doc.sc.commands = &commands;
  run->doc.format = FORMATS[data[0] % 8];
  if (data[0] & 16) run->encoding = static_cast<Encoding>((data[0] >> 5) % 3);
  Recorder recorder{run.get(), {}};
  run->hook = DecisionHook{replace_behind_qq, nullptr, nullptr, nullptr, nullptr, &recorder};
  std::string message;
  RunEnd end = RunEnd::refused;
  bool finished = unless_refused([&] { end = check_file(*run, input, false, message); });
  std::string now;
  FUZZ_CHECK(read_scratch("doc.txt", now));
  if (!finished || end == RunEnd::refused) {
    FUZZ_CHECK(now == text);  // the document is never lost
    return 0;
  }
  FUZZ_CHECK(now == expected_output(text, recorder.replaced));
  return 0;
}
