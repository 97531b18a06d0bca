#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "lsp/diagnostics.h"

// What a client may set under "kavlin" (initialization options, the
// workspace configuration): each left out keeps what kavlin.cfg says.
struct LspSettings {
  std::string dictionary;       // a bundled name ("american", "british", ...) or a file
  std::string user_dictionary;  // a file
  std::optional<int> min_word_length;  // 2..9
  std::optional<bool> skip_math, skip_comments;  // LaTeX
  Severity severity = Severity::information;
};

// The settings under "kavlin" in `v` ({"kavlin": {...}}), or `v` itself
// when it is an object without that key; null for none.
const nlohmann::json* kavlin_section(const nlohmann::json& v);

// Reads a "kavlin" object over `s`: what it holds replaces what `s` had.
// What is wrong in it is left out and said in `problems`.
void read_settings(const nlohmann::json& section, LspSettings& s, std::string& problems);

bool parse_severity(const std::string& name, Severity& s);
