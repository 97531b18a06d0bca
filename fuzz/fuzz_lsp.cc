// Message streams to the language server, cut where the input says: every
// message is answered or refused and the session goes on; what the server
// sends is framed JSON; and the unknown words it holds for each open
// document, however it was edited, are those of a check of its whole text.
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/path_helpers.h"
#include "dict/edit.h"
#include "fuzz_support.h"
#include "lsp/document_checks.h"
#include "lsp/server_loop.h"
#include "lsp/session_exits.h"

namespace {

const char* const KNOWN[] = {"the", "cat", "sat", "on", "mat", "and", "a", "world", "title", "code", "is", "in"};

std::string scratch;

std::unique_ptr<Server> new_server() {
  auto s = std::make_unique<Server>();
  CheckingSession c;
  c.session->dirs.home_dir = scratch;
  c.session->user_dic = scratch + "user.dic";
  c.session->cfg.scan.math_ignore = c.session->cfg.scan.percent_ignore = true;
  c.session->commands.entries.push_back("1cite");
  c.dict = std::make_unique<DictTable>(kavlin_profile);
  for (const char* w : KNOWN) add_entry(*c.dict, w, EntryKind::base);
  start_pipe_checker(*c.words, *c.session, *c.dict, Encoding::utf8);
  s->echo_to_stderr = false;
  s->writes_under = scratch;  // no file the input names elsewhere is written
  start_server(*s, std::move(c));
  return s;
}

// Every frame the server sent is JSON.
void check_out(const std::string& out) {
  FrameReader r;
  feed(r, out);
  Frame f;
  while ((f = next_frame(r)).status == FrameStatus::message)
    FUZZ_CHECK(!nlohmann::json::parse(f.body, nullptr, false).is_discarded());
  FUZZ_CHECK(f.status == FrameStatus::incomplete && r.at == r.bytes.size());
}

void check_documents(Server& s) {
  for (auto& [uri, doc] : s.documents) {
    OpenDocument whole;
    whole.format = doc->format;
    whole.file_dic = doc->file_dic;
    set_text(whole.text, doc->text.bytes);
    FUZZ_CHECK(whole.text.starts == doc->text.starts);
    use_document(s, whole);
    check_document(*s.checker, whole);
    FUZZ_CHECK(whole.unknowns.size() == doc->unknowns.size());
    for (std::size_t i = 0; i < whole.unknowns.size(); ++i)
      FUZZ_CHECK(whole.unknowns[i].line == doc->unknowns[i].line && whole.unknowns[i].from == doc->unknowns[i].from &&
                 whole.unknowns[i].to == doc->unknowns[i].to);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  scratch = current_directory();
  ::setenv("KAVLIN_DIR", scratch.c_str(), 1);  // a user dictionary named anew lies there too
  ::setenv("HOME", scratch.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 1 << 16) return 0;
  SessionExits exits;
  auto s = new_server();
  const std::size_t piece = data[0] == 0 ? size : data[0];  // how the stream arrives
  std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  FrameReader r;
  while (!stream.empty() && !s->ended) {
    feed(r, stream.substr(0, piece));
    stream.remove_prefix(std::min(piece, stream.size()));
    take_messages(*s, r);
    check_out(s->out);
    s->out.clear();
  }
  check_documents(*s);
  return 0;
}
