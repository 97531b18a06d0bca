#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "lsp/open_document.h"
#include "lsp/positions.h"

// How an unknown word is shown, as the protocol numbers it.
enum class Severity : std::uint8_t { error = 1, warning = 2, information = 3, hint = 4 };

constexpr char DIAGNOSTIC_SOURCE[] = "kavlin";
constexpr char UNKNOWN_WORD_CODE[] = "unknown-word";

// The textDocument/publishDiagnostics notification of the document's
// unknown words, written as it goes out.
std::string diagnostics_message(const OpenDocument& doc, PositionEncoding e, Severity s);

// The bytes of an unknown word in its line.
std::string_view word_bytes(const OpenDocument& doc, const UnknownWord& w);

// The range of an unknown word, and the whole diagnostic, as JSON values.
nlohmann::json word_range(const OpenDocument& doc, const UnknownWord& w, PositionEncoding e);
nlohmann::json diagnostic_of(const OpenDocument& doc, const UnknownWord& w, PositionEncoding e, Severity s);
