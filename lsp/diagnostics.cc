#include "lsp/diagnostics.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "lsp/json_text.h"

namespace {

constexpr std::size_t WORD_SHOWN = 100;  // bytes of a word the message quotes

// The word as the message quotes it: a run of letters too long to look up
// is cut, at a character's start.
std::string_view quoted(std::string_view word) {
  if (word.size() <= WORD_SHOWN) return word;
  std::size_t cut = WORD_SHOWN;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
  return word.substr(0, cut);
}

std::string message_of(std::string_view word) {
  std::string m = "Unknown word: \"";
  m += quoted(word);
  if (quoted(word).size() < word.size()) m += "...";
  m += '"';
  return m;
}

void append_position(std::string& out, std::uint32_t line, std::uint32_t character) {
  out += "{\"line\":";
  append_number(out, line);
  out += ",\"character\":";
  append_number(out, character);
  out += '}';
}

}  // namespace

std::string_view word_bytes(const OpenDocument& doc, const UnknownWord& w) {
  const std::string_view line = line_of(doc.text, w.line);
  const std::size_t from = std::min<std::size_t>(w.from, line.size());
  return line.substr(from, std::clamp<std::size_t>(w.to, from, line.size()) - from);
}

std::string diagnostics_message(const OpenDocument& doc, PositionEncoding e, Severity s) {
  std::string out;
  out.reserve(160 + doc.uri.size() + doc.unknowns.size() * 180);
  out += R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)";
  append_json_string(out, doc.uri);
  out += ",\"version\":";
  append_number(out, doc.version);
  out += ",\"diagnostics\":[";
  std::string tail = ",\"severity\":";
  append_number(tail, static_cast<int>(s));
  tail += ",\"code\":\"";
  tail += UNKNOWN_WORD_CODE;
  tail += "\",\"source\":\"";
  tail += DIAGNOSTIC_SOURCE;
  tail += "\",\"message\":";
  ColumnCounter columns{e, {}};
  std::uint32_t counted_line = UINT32_MAX;
  bool first = true;
  for (const UnknownWord& w : doc.unknowns) {
    if (w.line != counted_line) {
      counted_line = w.line;
      columns = ColumnCounter{e, line_of(doc.text, w.line)};
    }
    const std::string_view word = word_bytes(doc, w);
    const std::size_t from = static_cast<std::size_t>(word.data() - columns.line.data());
    out += first ? "{\"range\":{\"start\":" : ",{\"range\":{\"start\":";
    first = false;
    append_position(out, w.line, columns.column_of(from));
    out += ",\"end\":";
    append_position(out, w.line, columns.column_of(from + word.size()));
    out += '}';
    out += tail;
    append_json_string(out, message_of(word));
    out += '}';
  }
  out += "]}}";
  return out;
}

nlohmann::json word_range(const OpenDocument& doc, const UnknownWord& w, PositionEncoding e) {
  const std::string_view line = line_of(doc.text, w.line);
  const std::string_view word = word_bytes(doc, w);
  const std::size_t from = static_cast<std::size_t>(word.data() - line.data());
  ColumnCounter columns{e, line};
  const std::uint32_t start = columns.column_of(from);
  const std::uint32_t end = columns.column_of(from + word.size());
  return {{"start", {{"line", w.line}, {"character", start}}}, {"end", {{"line", w.line}, {"character", end}}}};
}

nlohmann::json diagnostic_of(const OpenDocument& doc, const UnknownWord& w, PositionEncoding e, Severity s) {
  return {{"range", word_range(doc, w, e)},
          {"severity", static_cast<int>(s)},
          {"code", UNKNOWN_WORD_CODE},
          {"source", DIAGNOSTIC_SOURCE},
          {"message", message_of(word_bytes(doc, w))}};
}
