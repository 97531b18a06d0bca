#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// JSON-RPC 2.0 as the protocol uses it: requests carry an id and get one
// answer, notifications carry none and get none.
enum class RpcError : int {
  parse_error = -32700,
  invalid_request = -32600,
  method_not_found = -32601,
  invalid_params = -32602,
  internal_error = -32603,
  server_not_initialized = -32002,
  request_cancelled = -32800,
};

// JSON text of any value; text that is not UTF-8 is written with U+FFFD in
// its place rather than refused.
std::string json_text(const nlohmann::json& value);

std::string result_message(const nlohmann::json& id, const nlohmann::json& result);
std::string error_message(const nlohmann::json& id, RpcError code, std::string_view message);
std::string notification_message(std::string_view method, const nlohmann::json& params);
std::string request_message(std::int64_t id, std::string_view method, const nlohmann::json& params);
