#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The base protocol: every message is a header block ("Content-Length: N",
// other fields ignored, each line ended by CR LF) and an empty line, then N
// bytes of JSON.
constexpr std::size_t MAX_CONTENT_LENGTH = std::size_t{64} << 20;

// The bytes read so far and not yet taken.
struct FrameReader {
  std::string bytes;
  std::size_t at = 0;  // where the next header begins
  bool resync = false;  // after a refusal: looking for the next header
};

enum class FrameStatus {
  message,     // `body` holds the next message's bytes
  incomplete,  // more bytes are needed
  refused,     // a header block without a usable length: `why` says what; the
               // bytes up to the next header are dropped
};

struct Frame {
  FrameStatus status = FrameStatus::incomplete;
  std::string_view body;  // valid until the reader is fed again
  std::string why;
};

void feed(FrameReader& r, std::string_view bytes);

// The next message of what has been fed. A length that is missing, not a
// number or over MAX_CONTENT_LENGTH is refused before anything is set aside
// for it, and reading goes on at the next "Content-Length" that begins a
// line.
Frame next_frame(FrameReader& r);

// A message as it goes out: its header and the body.
std::string framed(std::string_view body);
void append_framed(std::string& out, std::string_view body);
