#include "lsp/messages.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

std::string json_text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string result_message(const json& id, const json& result) {
  return json_text({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

std::string error_message(const json& id, RpcError code, std::string_view message) {
  return json_text({{"jsonrpc", "2.0"},
                    {"id", id},
                    {"error", {{"code", static_cast<int>(code)}, {"message", std::string(message)}}}});
}

std::string notification_message(std::string_view method, const json& params) {
  return json_text({{"jsonrpc", "2.0"}, {"method", std::string(method)}, {"params", params}});
}

std::string request_message(std::int64_t id, std::string_view method, const json& params) {
  return json_text({{"jsonrpc", "2.0"}, {"id", id}, {"method", std::string(method)}, {"params", params}});
}
