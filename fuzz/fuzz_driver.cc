// Whole checking runs: any document, plain or LaTeX, in any encoding, with
// a ring of any size, and any sequence of decisions, undos and ends taken
// from the input. Whatever happens, a run whose decisions left the text as
// it was, or that was refused, leaves the document as it was, byte for
// byte, and nothing beside it.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "base/profile.h"
#include "checker/driver.h"
#include "dict/edit.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

namespace {

struct Script {
  std::string_view bytes;
  int asked = 0;
  bool text_changing = false;  // some decision changes the text
  DictTable* dict = nullptr;

  // The next byte of the script; 0 once it is used up or too long.
  int next() {
    if (bytes.empty() || ++asked > 3000) return 0;
    int b = static_cast<unsigned char>(bytes[0]);
    bytes.remove_prefix(1);
    return b;
  }
  std::string text() {
    static const char letters[] = "atheTHcsQ'- ";
    std::string t;
    for (int n = next() % 12; n > 0; --n) t += letters[next() % (sizeof letters - 1)];
    return t;
  }
};

Decision decide(void* context, const JournalEntry& e, const char*, int) {
  auto& s = *static_cast<Script*>(context);
  int b = s.next();
  switch (b % 10) {
    case 1: case 4: s.text_changing = true; return Decision{Answer::decided, static_cast<DecisionCode>(b % 10), s.text(), ""};
    case 2: case 5: s.text_changing = true; return Decision{Answer::decided, static_cast<DecisionCode>(b % 10), "", ""};
    case 3: return Decision{Answer::decided, DEC_IGNORE_ALL, "", ""};
    case 6:
      add_entry(*s.dict, e.spot.word.c_str(), EntryKind::user);  // the decider's part of an add
      return Decision{Answer::decided, DEC_ADD_USER, "", ""};
    case 7: return Decision{Answer::undo, DEC_IGNORE, "", ""};
    case 8: return Decision{b > 200 ? Answer::exit_discard : Answer::decided, DEC_IGNORE, "", ""};
    case 9: return Decision{b > 200 ? Answer::exit_save : Answer::decided, DEC_IGNORE, "", ""};
    default: return Decision{Answer::decided, DEC_IGNORE, "", ""};
  }
}

bool at_end(void* context, const CheckRun&) { return static_cast<Script*>(context)->next() % 4 != 1; }

int undo_choice(void* context, const CheckRun&, const JournalEntry&) {
  return static_cast<Script*>(context)->next() % 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  auto parts = input_parts({reinterpret_cast<const char*>(data + 1), size - 1}, 2);
  std::string_view text = parts[0];
  for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
  std::string input = scratch_file("doc.txt", text);

  auto dict = std::make_unique<DictTable>(kavlin_profile);
  for (const char* w : {"the", "cat", "sat", "on", "mat", "text"}) add_entry(*dict, w, EntryKind::base);
  TexCommands commands;
  auto run = std::make_unique<CheckRun>();
  init_line_ring(run->ring, data[0] & 1 ? 64 : 1 << 20, data[0] & 2 ? 3 : 1000);
  run->doc.sc.dict = dict.get();
  run->doc.sc.commands = &commands;
  run->doc.sc.settings.tex_mode = data[0] & 4;
  run->doc.sc.settings.math_ignore = run->doc.sc.settings.percent_ignore = data[0] & 8;
  if (data[0] & 16) run->encoding = static_cast<Encoding>((data[0] >> 5) % 3);
  Script script{parts.size() > 1 ? parts[1] : std::string_view{}, 0, false, dict.get()};
  run->hook = DecisionHook{decide, nullptr, at_end, undo_choice, nullptr, &script};
  std::string message;
  RunEnd end = RunEnd::refused;
  bool finished = unless_refused([&] { end = check_file(*run, input, false, message); });
  if (!finished) {  // the program ended there; its files close with it
    if (run->out.fd >= 0) ::close(run->out.fd);
    close_document(run->doc);
  }
  std::string now;
  FUZZ_CHECK(read_scratch("doc.txt", now));  // the document is never lost
  if (!finished || end != RunEnd::written || !script.text_changing) FUZZ_CHECK(now == text);
  for (const auto& e : std::filesystem::directory_iterator(".")) FUZZ_CHECK(e.path().filename() == "doc.txt");
  return 0;
}
