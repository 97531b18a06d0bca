#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

struct Server;

// What the server sends of itself: notifications, its own requests, and
// messages for the user.
void send(Server& s, std::string_view body);
void notify(Server& s, std::string_view method, const nlohmann::json& params);
// Returns the request's id.
std::int64_t ask(Server& s, std::string_view method, const nlohmann::json& params);

enum class MessageType { error = 1, warning = 2, info = 3, log = 4 };
void tell_user(Server& s, MessageType type, const std::string& text);
