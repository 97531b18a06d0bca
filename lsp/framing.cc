#include "lsp/framing.h"

#include <charconv>
#include <strings.h>

namespace {

constexpr std::string_view LENGTH_FIELD = "content-length";
constexpr std::size_t MAX_HEADER = 8 * 1024;  // no client sends more than a few fields

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Where the next "Content-Length" begins (in any case), or npos.
std::size_t find_length_field(std::string_view b) {
  for (std::size_t i = 0; i + LENGTH_FIELD.size() <= b.size(); ++i)
    if ((b[i] | 0x20) == 'c' && strncasecmp(b.data() + i, LENGTH_FIELD.data(), LENGTH_FIELD.size()) == 0) return i;
  return std::string_view::npos;
}

// Drops what cannot be a header; true once one begins at r.at.
bool resynchronised(FrameReader& r, bool& resync) {
  if (!resync) return true;
  std::string_view rest = std::string_view(r.bytes).substr(r.at);
  std::size_t found = find_length_field(rest);
  if (found == std::string_view::npos) {
    // A field name cut at the end of what came is kept for the next bytes.
    r.at += rest.size() > LENGTH_FIELD.size() ? rest.size() - LENGTH_FIELD.size() : 0;
    return false;
  }
  r.at += found;
  resync = false;
  return true;
}

struct Header {
  std::size_t size = 0;  // of the block with its empty line
  bool complete = false;
  bool has_length = false, bad_length = false;
  std::size_t length = 0;
};

void read_length(std::string_view value, Header& h) {
  h.has_length = true;
  value = trimmed(value);
  std::size_t n = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  h.bad_length = value.empty() || error != std::errc{} || end != value.data() + value.size() || n > MAX_CONTENT_LENGTH;
  h.length = n;
}

Header read_header(std::string_view b) {
  Header h;
  std::size_t at = 0;
  for (;;) {
    std::size_t eol = b.find('\n', at);
    if (eol == std::string_view::npos) return h;
    std::string_view line = b.substr(at, eol - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = eol + 1;
    if (line.empty()) break;
    std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && trimmed(line.substr(0, colon)).size() == LENGTH_FIELD.size() &&
        strncasecmp(trimmed(line.substr(0, colon)).data(), LENGTH_FIELD.data(), LENGTH_FIELD.size()) == 0)
      read_length(line.substr(colon + 1), h);
  }
  h.complete = true;
  h.size = at;
  return h;
}

Frame refusal(FrameReader& r, std::size_t skipped, std::string why) {
  r.at += skipped;
  r.resync = true;
  return {FrameStatus::refused, {}, std::move(why)};
}

}  // namespace

void feed(FrameReader& r, std::string_view bytes) {
  if (r.at > 0 && r.at * 2 >= r.bytes.size()) {
    r.bytes.erase(0, r.at);
    r.at = 0;
  }
  r.bytes.append(bytes);
}

Frame next_frame(FrameReader& r) {
  if (!resynchronised(r, r.resync)) return {};
  std::string_view rest = std::string_view(r.bytes).substr(r.at);
  // Blank lines between messages are no header.
  std::size_t lead = 0;
  while (lead < rest.size() && (rest[lead] == '\r' || rest[lead] == '\n')) ++lead;
  r.at += lead;
  rest.remove_prefix(lead);
  Header h = read_header(rest);
  if (!h.complete) {
    if (rest.size() > MAX_HEADER) return refusal(r, rest.size(), "a header of more than 8 KiB");
    return {};
  }
  if (!h.has_length) return refusal(r, h.size, "a message without Content-Length");
  if (h.bad_length) return refusal(r, h.size, "a Content-Length that is not a number of at most 64 MiB");
  if (rest.size() < h.size + h.length) return {};
  Frame f{FrameStatus::message, rest.substr(h.size, h.length), {}};
  r.at += h.size + h.length;
  return f;
}

void append_framed(std::string& out, std::string_view body) {
  out += "Content-Length: ";
  out += std::to_string(body.size());
  out += "\r\n\r\n";
  out += body;
}

std::string framed(std::string_view body) {
  std::string out;
  append_framed(out, body);
  return out;
}
