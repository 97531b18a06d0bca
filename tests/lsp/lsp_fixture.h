#pragma once

// A server on a few known words, driven message by message as a client
// drives it, with what it sends back read as JSON.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dict/edit.h"
#include "lsp/server.h"
#include "lsp/server_loop.h"
#include "lsp/session_exits.h"
#include "lsp/uri.h"
#include "test_support.h"

using nlohmann::json;

struct LspServer : testing::Test {
  TempDir dir;
  SessionExits exits;
  std::unique_ptr<Server> s = std::make_unique<Server>();

  LspServer() { restart(); }
  // A new server, as a new session of the editor starts one.
  void restart();

  // What the server sends after taking `message`, then its due diagnostics.
  std::vector<json> send(json message);
  // The same for bytes as they come on its input.
  std::vector<json> send_bytes(const std::string& bytes);
  std::vector<json> take_out();

  std::vector<json> request(int id, const std::string& method, json params = json::object());
  std::vector<json> notify(const std::string& method, json params = json::object());

  // initialize and initialized, with the client's capabilities; the
  // initialize result.
  json initialize(json capabilities = json::object(), json options = nullptr);
  // didOpen of a document: the diagnostics it gets.
  json open(const std::string& uri, const std::string& language, const std::string& text);
  std::vector<json> change(const std::string& uri, int version, json changes);
};

// The messages of one method among those sent.
inline std::vector<json> of_method(const std::vector<json>& messages, const std::string& method);
// The answer to request `id` among them (null when there is none).
inline json answer_to(const std::vector<json>& messages, int id);

// "LINE:START-END message" of each diagnostic.
inline std::vector<std::string> placed(const json& diagnostics_params);

inline std::string uri_in(const TempDir& dir, const std::string& name);

namespace lsp_fixture {

inline const char* const KNOWN[] = {"the", "cat", "sat", "on", "mat", "and", "a", "world", "fox", "caf\x82", "is", "in"};

// A fixed engine, so that the actions show the protocol, not the ranking.
inline std::vector<std::string> fixed_candidates(Suggester&, const char* word) {
  if (std::string(word) == "teh") return {"the", "tea", "ten"};
  if (std::string(word) == "Teh") return {"The", "Tea"};
  return {"world"};
}

}  // namespace lsp_fixture

inline void LspServer::restart() {
  s = std::make_unique<Server>();
  CheckingSession c;
  Session& session = *c.session;
  session.user_dic = dir.file("user.dic");
  session.cfg.scan.math_ignore = session.cfg.scan.percent_ignore = true;
  session.commands.entries.push_back("1cite");
  c.dict = std::make_unique<DictTable>(kavlin_profile);
  for (const char* w : lsp_fixture::KNOWN) add_entry(*c.dict, w, EntryKind::base);
  start_pipe_checker(*c.words, session, *c.dict, Encoding::utf8);
  c.words->rank = lsp_fixture::fixed_candidates;
  s->echo_to_stderr = false;
  start_server(*s, std::move(c));
}

inline std::vector<json> LspServer::take_out() {
  FrameReader r;
  feed(r, s->out);
  s->out.clear();
  std::vector<json> out;
  for (Frame f = next_frame(r); f.status == FrameStatus::message; f = next_frame(r)) out.push_back(json::parse(f.body));
  return out;
}

inline std::vector<json> LspServer::send(json message) {
  handle_message(*s, message);
  publish_due(*s);
  return take_out();
}

inline std::vector<json> LspServer::send_bytes(const std::string& bytes) {
  FrameReader r;
  feed(r, bytes);
  take_messages(*s, r);
  return take_out();
}

inline std::vector<json> LspServer::request(int id, const std::string& method, json params) {
  return send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
}

inline std::vector<json> LspServer::notify(const std::string& method, json params) {
  return send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

inline json LspServer::initialize(json capabilities, json options) {
  json params = {{"capabilities", std::move(capabilities)}};
  if (!options.is_null()) params["initializationOptions"] = std::move(options);
  json result = answer_to(request(0, "initialize", params), 0)["result"];
  notify("initialized");
  return result;
}

inline json LspServer::open(const std::string& uri, const std::string& language, const std::string& text) {
  auto out = notify("textDocument/didOpen",
                    {{"textDocument", {{"uri", uri}, {"languageId", language}, {"version", 1}, {"text", text}}}});
  auto published = of_method(out, "textDocument/publishDiagnostics");
  return published.empty() ? json() : published.back()["params"];
}

inline std::vector<json> LspServer::change(const std::string& uri, int version, json changes) {
  return notify("textDocument/didChange",
                {{"textDocument", {{"uri", uri}, {"version", version}}}, {"contentChanges", std::move(changes)}});
}

inline std::vector<json> of_method(const std::vector<json>& messages, const std::string& method) {
  std::vector<json> out;
  for (const json& m : messages)
    if (m.value("method", "") == method) out.push_back(m);
  return out;
}

inline json answer_to(const std::vector<json>& messages, int id) {
  for (const json& m : messages)
    if (!m.contains("method") && m.value("id", -1) == id) return m;
  return nullptr;
}

inline std::vector<std::string> placed(const json& params) {
  std::vector<std::string> out;
  for (const json& d : params["diagnostics"]) {
    const json& r = d["range"];
    out.push_back(std::to_string(r["start"]["line"].get<int>()) + ":" + std::to_string(r["start"]["character"].get<int>()) +
                  "-" + std::to_string(r["end"]["character"].get<int>()) + " " + d["message"].get<std::string>());
  }
  return out;
}

inline std::string uri_in(const TempDir& dir, const std::string& name) { return uri_of_path(dir.file(name)); }
