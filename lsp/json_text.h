#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Pieces of JSON text written straight into a message, for what goes out
// in bulk (a document's diagnostics).

// `bytes` as a JSON string, quotes included: UTF-8 as it is, a byte that
// begins no valid sequence as U+FFFD.
void append_json_string(std::string& out, std::string_view bytes);

void append_number(std::string& out, std::int64_t n);
