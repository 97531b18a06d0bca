#include "lsp/outgoing.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "lsp/framing.h"
#include "lsp/messages.h"
#include "lsp/server.h"

void send(Server& s, std::string_view body) { append_framed(s.out, body); }

void notify(Server& s, std::string_view method, const nlohmann::json& params) {
  send(s, notification_message(method, params));
}

std::int64_t ask(Server& s, std::string_view method, const nlohmann::json& params) {
  const std::int64_t id = s.next_id++;
  send(s, request_message(id, method, params));
  return id;
}

void tell_user(Server& s, MessageType type, const std::string& text) {
  if (s.echo_to_stderr) std::fprintf(stderr, "kavlin-lsp: %s\n", text.c_str());
  // What only explains (a message the server refused) goes to the client's log.
  notify(s, type == MessageType::log ? "window/logMessage" : "window/showMessage",
         {{"type", static_cast<int>(type)}, {"message", "kavlin: " + text}});
}
