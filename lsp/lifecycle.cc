// initialize, initialized, shutdown and exit: what the session agrees on,
// and how it ends.
#include <string>
#include <vector>

#include "base/version.h"
#include "lsp/configuration.h"
#include "lsp/methods.h"
#include "lsp/server.h"
#include "lsp/word_commands.h"

using nlohmann::json;

namespace {

const json* find_path(const json& j, std::initializer_list<const char*> keys) {
  const json* at = &j;
  for (const char* k : keys) {
    if (!at->is_object()) return nullptr;
    auto it = at->find(k);
    if (it == at->end()) return nullptr;
    at = &*it;
  }
  return at;
}

bool flag_at(const json& j, std::initializer_list<const char*> keys) {
  const json* v = find_path(j, keys);
  return v && v->is_boolean() && v->get<bool>();
}

// The client's encodings in its order of preference; we prefer UTF-8, then
// UTF-32, and speak UTF-16 to everyone else.
PositionEncoding chosen_encoding(const json* offered) {
  if (!offered || !offered->is_array()) return PositionEncoding::utf16;
  bool utf32 = false;
  for (const json& name : *offered) {
    if (!name.is_string()) continue;
    if (name == "utf-8") return PositionEncoding::utf8;
    utf32 |= name == "utf-32";
  }
  return utf32 ? PositionEncoding::utf32 : PositionEncoding::utf16;
}

json capabilities(const Server& s) {
  json commands = json::array();
  for (const WordCommandName& n : WORD_COMMAND_NAMES) commands.push_back(n.name);
  return {
      {"positionEncoding", position_encoding_name(s.encoding)},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
      {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
      {"executeCommandProvider", {{"commands", commands}}},
  };
}

}  // namespace

json initialize(Server& s, json& params) {
  const json caps = params.is_object() ? params.value("capabilities", json::object()) : json::object();
  const json* general = find_path(caps, {"general", "positionEncodings"});
  const json* offset = find_path(caps, {"offsetEncoding"});  // clangd's name, before the protocol had one
  s.encoding = chosen_encoding(general ? general : offset);
  s.client.configuration = flag_at(caps, {"workspace", "configuration"});
  s.client.code_action_literals = find_path(caps, {"textDocument", "codeAction", "codeActionLiteralSupport"}) != nullptr;
  s.phase = Phase::running;
  if (params.is_object() && params.contains("initializationOptions"))
    take_settings(s, params["initializationOptions"], SettingsFrom::initialization);
  json result = {{"capabilities", capabilities(s)}, {"serverInfo", {{"name", "kavlin-lsp"}, {"version", PROGRAM_VERSION}}}};
  if (!general && offset) result["offsetEncoding"] = position_encoding_name(s.encoding);
  return result;
}

void initialized(Server& s, json&) { ask_for_configuration(s); }

json shutdown(Server& s, json&) {
  s.phase = Phase::shut_down;
  return nullptr;
}

void exit_session(Server& s, json&) {
  s.ended = true;
  s.exit_status = s.phase == Phase::shut_down ? 0 : 1;
}

void cancel_request(Server&, json&) {
  // A request cancelled while it waited is answered so when its turn comes
  // (the loop notes the cancellations of what it has read); by the time
  // this one is taken, any other is answered already.
}
