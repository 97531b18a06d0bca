#include "lsp/json_text.h"

#include <charconv>

#include "lsp/positions.h"

namespace {

constexpr char HEX[] = "0123456789abcdef";

bool plain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

void append_escape(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  out += "\\u00";
  out += HEX[c >> 4];
  out += HEX[c & 15];
}

}  // namespace

void append_json_string(std::string& out, std::string_view b) {
  out += '"';
  std::size_t i = 0;
  while (i < b.size()) {
    std::size_t run = i;
    while (run < b.size() && plain(static_cast<unsigned char>(b[run]))) ++run;
    out.append(b, i, run - i);
    i = run;
    if (i == b.size()) break;
    const auto c = static_cast<unsigned char>(b[i]);
    if (c < 0x80) {
      append_escape(out, c);
      ++i;
      continue;
    }
    const std::size_t n = sequence_length(b, i);
    if (n == 1) out += "\\ufffd";
    else out.append(b, i, n);
    i += n;
  }
  out += '"';
}

void append_number(std::string& out, std::int64_t n) {
  char buf[24];
  auto [end, error] = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, static_cast<std::size_t>(end - buf));
}
