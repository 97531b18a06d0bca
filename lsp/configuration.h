#pragma once

#include <nlohmann/json_fwd.hpp>

struct Server;

// Settings come with initialize (initializationOptions) and from the
// client's configuration later; what the configuration sets wins.
enum class SettingsFrom { initialization, client };

// Takes settings ({"kavlin": {...}}, or the "kavlin" object itself) and
// applies what changed to every open document: the dictionaries are read
// anew (kept as they were when that fails), the documents checked anew, or
// only their diagnostics sent again.
void take_settings(Server& s, const nlohmann::json& value, SettingsFrom from);

// Asks the client for the "kavlin" section of its configuration, where it
// answers such requests.
void ask_for_configuration(Server& s);
