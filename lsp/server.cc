#include "lsp/server.h"

#include <cstdio>
#include <string_view>

#include "lsp/diagnostics.h"
#include "lsp/document_checks.h"
#include "lsp/messages.h"
#include "lsp/methods.h"
#include "lsp/outgoing.h"
#include "base/error.h"
#include "lsp/session_exits.h"

using nlohmann::json;

namespace {

struct RequestMethod {
  std::string_view name;
  json (*handle)(Server&, json&);
};
constexpr RequestMethod REQUESTS[] = {
    {"initialize", initialize},
    {"shutdown", shutdown},
    {"textDocument/codeAction", code_action},
    {"workspace/executeCommand", execute_command},
};

struct NotificationMethod {
  std::string_view name;
  void (*handle)(Server&, json&);
};
constexpr NotificationMethod NOTIFICATIONS[] = {
    {"initialized", initialized},
    {"exit", exit_session},
    {"textDocument/didOpen", did_open},
    {"textDocument/didChange", did_change},
    {"textDocument/didSave", did_save},
    {"textDocument/didClose", did_close},
    {"workspace/didChangeConfiguration", did_change_configuration},
    {"$/cancelRequest", cancel_request},
};

// Handlers may take a document's text out of the message.
json& params_of(json& m) {
  auto it = m.find("params");
  if (it == m.end() || it->is_null()) return m["params"] = json::object();
  return *it;
}

void answer_error(Server& s, const json& id, RpcError code, std::string_view message) {
  send(s, error_message(id, code, message));
}

// The request's answer, or why there is none.
void take_request(Server& s, json& m, const std::string& method) {
  const json id = m["id"];
  if (s.cancelled.erase(json_text(id))) return answer_error(s, id, RpcError::request_cancelled, "cancelled");
  if (s.phase == Phase::waiting && method != "initialize")
    return answer_error(s, id, RpcError::server_not_initialized, "initialize comes first");
  if (s.phase != Phase::waiting && method == "initialize")
    return answer_error(s, id, RpcError::invalid_request, "initialize came already");
  if (s.phase == Phase::shut_down) return answer_error(s, id, RpcError::invalid_request, "the server is shut down");
  for (const RequestMethod& r : REQUESTS) {
    if (r.name != method) continue;
    try {
      json result = r.handle(s, params_of(m));
      // What the request changed is published ahead of its answer: a client
      // that waits for the answer may leave what follows it unread for a while.
      publish_due(s);
      send(s, result_message(id, result));
    } catch (const RequestFailed& f) {
      answer_error(s, id, f.code, f.message);
    } catch (const json::exception& e) {
      answer_error(s, id, RpcError::invalid_params, e.what());
    } catch (const SessionEnd& e) {
      answer_error(s, id, RpcError::internal_error, e.message);
    } catch (const std::exception& e) {
      answer_error(s, id, RpcError::internal_error, e.what());
    }
    return;
  }
  answer_error(s, id, RpcError::method_not_found, "no method " + method);
}

// Notifications have no answer: what goes wrong is said to the user.
void take_notification(Server& s, json& m, const std::string& method) {
  if (s.phase == Phase::waiting && method != "exit") return;
  if (s.phase == Phase::shut_down && method != "exit") return;
  for (const NotificationMethod& n : NOTIFICATIONS) {
    if (n.name != method) continue;
    try {
      n.handle(s, params_of(m));
    } catch (const RequestFailed& f) {
      tell_user(s, MessageType::log, method + ": " + f.message);
    } catch (const json::exception& e) {
      tell_user(s, MessageType::log, method + ": " + e.what());
    } catch (const SessionEnd& e) {
      tell_user(s, MessageType::error, e.message);
    } catch (const std::exception& e) {
      tell_user(s, MessageType::error, method + ": " + e.what());
    }
    return;
  }
}

bool valid_id(const json& id) { return id.is_string() || id.is_number_integer(); }

}  // namespace

void start_server(Server& s) {
  CheckingSession checking;
  std::string said;
  // Nothing to check with yet: the server ends, said on standard error.
  if (auto f = open_checking_session(checking, "", "", said)) raise_fault(*f);
  if (!said.empty()) std::fprintf(stderr, "kavlin-lsp: %s\n", said.c_str());
  start_server(s, std::move(checking));
}

void start_server(Server& s, CheckingSession checking) {
  s.checking = std::move(checking);
  restart_checker(s);
}

void handle_message(Server& s, std::string_view text) {
  json m = json::parse(text, nullptr, false);
  if (m.is_discarded()) return answer_error(s, nullptr, RpcError::parse_error, "the message is no JSON");
  handle_message(s, m);
}

void handle_message(Server& s, json& m) {
  if (!m.is_object()) return answer_error(s, nullptr, RpcError::invalid_request, "a message is a JSON object");
  auto method = m.find("method");
  auto id = m.find("id");
  if (method == m.end()) {
    if (id != m.end() && (m.contains("result") || m.contains("error"))) return take_answer(s, m);
    return answer_error(s, id != m.end() && valid_id(*id) ? *id : json(nullptr), RpcError::invalid_request,
                        "a message without a method");
  }
  if (!method->is_string()) return answer_error(s, nullptr, RpcError::invalid_request, "the method is no string");
  const std::string name = method->get<std::string>();
  if (id == m.end()) return take_notification(s, m, name);
  if (!valid_id(*id)) return answer_error(s, nullptr, RpcError::invalid_request, "an id is a number or a string");
  take_request(s, m, name);
}

void publish_due(Server& s) {
  for (auto& [uri, doc] : s.documents) {
    if (!doc->publish_due) continue;
    doc->publish_due = false;
    send(s, diagnostics_message(*doc, s.encoding, s.settings.severity));
  }
}
