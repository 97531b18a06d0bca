#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "lsp/messages.h"
#include "lsp/positions.h"

struct Server;
struct OpenDocument;

// The methods the server takes, one handler each. A request's handler
// returns its result, or throws RequestFailed.
struct RequestFailed {
  RpcError code;
  std::string message;
};

nlohmann::json initialize(Server& s, nlohmann::json& params);
nlohmann::json shutdown(Server& s, nlohmann::json& params);
nlohmann::json code_action(Server& s, nlohmann::json& params);
nlohmann::json execute_command(Server& s, nlohmann::json& params);

void initialized(Server& s, nlohmann::json& params);
void exit_session(Server& s, nlohmann::json& params);
void did_open(Server& s, nlohmann::json& params);
void did_change(Server& s, nlohmann::json& params);
void did_save(Server& s, nlohmann::json& params);
void did_close(Server& s, nlohmann::json& params);
void did_change_configuration(Server& s, nlohmann::json& params);
void cancel_request(Server& s, nlohmann::json& params);

// The client's answer to a request of the server's.
void take_answer(Server& s, const nlohmann::json& message);

// A member of a JSON object that must be there, of the type asked:
// RequestFailed (invalid params) otherwise.
const nlohmann::json& member(const nlohmann::json& object, const char* key);
const std::string& string_member(const nlohmann::json& object, const char* key);

// The byte of a document a position (as sent, in encoding `e`) stands for:
// a line or character below 0 is 0, one beyond the text its end.
std::size_t offset_at(const OpenDocument& doc, PositionEncoding e, const nlohmann::json& position);
