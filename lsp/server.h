#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/checking_session.h"
#include "lsp/file_dictionaries.h"
#include "lsp/line_check.h"
#include "lsp/open_document.h"
#include "lsp/positions.h"
#include "lsp/settings.h"

// Where the session stands: before initialize, running, after shutdown.
enum class Phase { waiting, running, shut_down };

// What the client said it can do.
struct ClientAbilities {
  bool configuration = false;         // answers workspace/configuration
  bool code_action_literals = false;  // takes code actions, not only commands
};

// The language server: the checking session, the documents the client has
// open, and the state of the protocol. Everything it sends is appended to
// `out`, framed.
struct Server {
  CheckingSession checking;
  std::unique_ptr<DocumentChecker> checker = std::make_unique<DocumentChecker>();
  FileDictionaries file_dictionaries;
  std::map<std::string, std::unique_ptr<OpenDocument>, std::less<>> documents;  // by URI
  std::set<std::string> ignored;                        // accepted for the session, code page 437
  std::set<std::string, std::less<>> accepted_foreign;  // the same with letters no dictionary holds, as bytes
  nlohmann::json init_settings, client_settings;        // the "kavlin" sections as received
  LspSettings settings;
  Phase phase = Phase::waiting;
  PositionEncoding encoding = PositionEncoding::utf16;
  ClientAbilities client;
  std::int64_t next_id = 1;                  // of the requests the server sends
  std::set<std::int64_t> asked_configuration;
  std::set<std::string> cancelled;           // ids (as JSON text) cancelled before they were taken
  std::string out;
  bool ended = false;  // exit came
  int exit_status = 1;
  bool echo_to_stderr = true;  // messages for the user also go to standard error
  // Where the server may write, when it is not "" (a folder ending in '/'):
  // file dictionaries beside documents elsewhere and user dictionaries named
  // elsewhere are not used. The fuzz target keeps it in its scratch folder.
  std::string writes_under;
};

// A server on the dictionaries kavlin.cfg names; a damaged one is fatal.
// What the user should hear of at start-up goes to standard error.
void start_server(Server& s);

// A server on a checking session made by the caller.
void start_server(Server& s, CheckingSession checking);

// Handles one message (its JSON text): answers and notifications go to
// s.out. A message that is no JSON is answered with a parse error.
void handle_message(Server& s, std::string_view text);
void handle_message(Server& s, nlohmann::json& message);  // may take its text out

// The diagnostics of every document changed since they were last sent.
void publish_due(Server& s);
