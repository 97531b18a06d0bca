#include "base/line_input.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// So much of a file decides its encoding.
constexpr std::size_t SAMPLE = 16 << 20;

// Refills the empty buffer as far as the input goes (an interactive one:
// with what one read brings); false at its end. A file that fits is read
// to its end at once.
// A NUL among the n bytes at p, which lie at `offset` in the input.
void note_nul(LineInput& in, const unsigned char* p, std::size_t n, std::int64_t offset) {
  if (in.nul_at >= 0) return;
  if (const void* z = std::memchr(p, 0, n)) in.nul_at = offset + (static_cast<const unsigned char*>(z) - p);
}

bool refill(LineInput& in) {
  in.buf_offset += in.end;
  in.pos = in.end = 0;
  while (!in.eof && in.end < static_cast<int>(sizeof in.buf)) {
    ssize_t n = ::read(in.fd, in.buf + in.end, sizeof in.buf - in.end);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) in.failed = true;
    if (n <= 0) in.eof = true;
    else in.end += static_cast<int>(n);
    if (in.interactive && in.end > 0) break;
  }
  if (!in.looked_at) note_nul(in, in.buf, static_cast<std::size_t>(in.end), in.buf_offset);
  if (!in.decided) {
    in.encoding = detect_encoding(in.buf, static_cast<std::size_t>(in.end));
    in.decided = true;
  }
  return in.end > 0;
}

// The rest of a regular file from `at`, looked at for a NUL only.
void look_for_nul(LineInput& in, off_t at) {
  while (in.nul_at < 0) {
    ssize_t n = ::pread(in.fd, in.buf, sizeof in.buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    note_nul(in, in.buf, static_cast<std::size_t>(n), at);
    at += n;
  }
}

// A regular file is decided on all of it (up to SAMPLE bytes; `forced`
// decides instead) and looked at for a NUL to its end, read block by block
// through the line buffer before any line is: however large the file, no
// more of it is in memory than a buffer's worth.
void decide_file(LineInput& in, bool forced) {
  struct stat st {};
  if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  bool whole = static_cast<std::size_t>(st.st_size) <= SAMPLE;
  std::size_t left = whole ? static_cast<std::size_t>(st.st_size) : SAMPLE;
  EncodingTally tally;
  std::size_t held = 0;  // bytes handed over from the block before
  off_t at = 0;
  for (;;) {
    std::size_t want = std::min(sizeof in.buf - held, left);
    ssize_t n = want ? ::pread(in.fd, in.buf + held, want, at) : 0;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;  // decided on the first block instead, as it is read
    note_nul(in, in.buf + held, static_cast<std::size_t>(n), at);
    at += n;
    left -= static_cast<std::size_t>(n);
    const bool last = n == 0 || left == 0;
    const std::size_t size = held + static_cast<std::size_t>(n);
    const std::size_t taken = forced ? size : tally_encoding(tally, in.buf, size, last);
    if (last) break;
    held = size - taken;
    std::memmove(in.buf, in.buf + taken, held);
  }
  if (!whole) look_for_nul(in, at);
  in.looked_at = true;
  if (forced) return;
  bool ascii = false;
  in.encoding = decide_encoding(tally, &ascii);
  in.plain = ascii && whole;
  in.decided = true;
}

// The line's bytes, gathered into its text across as many refills as it
// takes; false when the input had none left.
bool gather(LineInput& in, TextLine& line) {
  line.text.clear();
  for (;;) {
    if (in.pos == in.end && !refill(in)) {
      line.end = LineEnd::none;  // the last line, without a line end
      return !line.text.empty();
    }
    const char* from = reinterpret_cast<const char*>(in.buf + in.pos);
    int avail = in.end - in.pos;
    const auto* lf = static_cast<const char*>(std::memchr(from, '\n', avail));
    if (!lf) {
      line.text.append(from, avail);
      in.pos = in.end;
      continue;
    }
    line.text.append(from, lf - from);
    in.pos += static_cast<int>(lf - from) + 1;
    bool cr = !line.text.empty() && line.text.back() == '\r';
    if (cr) line.text.pop_back();
    line.end = cr ? LineEnd::crlf : LineEnd::lf;
    return true;
  }
}

// No byte above 0x7F: eight at a time.
bool plain(const std::string& s) {
  const char* p = s.data();
  std::size_t n = s.size(), i = 0;
  std::uint64_t high = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    high |= w;
  }
  for (; i < n; ++i) high |= static_cast<unsigned char>(p[i]);
  return !(high & 0x8080808080808080u);
}

bool read_from_file(LineInput& in, TextLine& line) {
  line.raw.clear();
  line.at.clear();
  if (!gather(in, line)) return false;
  if (in.encoding != Encoding::cp437 && !in.plain && !plain(line.text)) {
    line.raw.swap(line.text);
    decode_raw(in.encoding, line);
  }
  return true;
}

}  // namespace

bool open_line_input(LineInput& in, const char* path, std::optional<Encoding> forced) {
  in.fd = -1;
  in.owns_fd = in.eof = in.failed = in.decided = in.plain = in.looked_at = false;
  in.pos = in.end = 0;
  in.nul_at = -1;
  in.buf_offset = 0;
  in.ahead.clear();
  if (std::strcmp(path, "-") == 0) {
    in.fd = 0;
  } else {
    in.fd = ::open(path, O_RDONLY | O_CLOEXEC);
    in.owns_fd = in.fd >= 0;
    if (in.fd < 0) return false;
  }
  if (forced) in.encoding = *forced, in.decided = true;
  decide_file(in, forced.has_value());
  if (!in.decided) refill(in);
  return true;
}

void close_line_input(LineInput& in) {
  if (in.owns_fd) ::close(in.fd);
  in.fd = -1;
  in.owns_fd = false;
}

void take_over_input(LineInput& to, LineInput& from) {
  to = from;
  from.ahead.clear();
  from.fd = -1;
  from.owns_fd = false;
}

bool read_line(LineInput& in, TextLine& line) {
  if (in.ahead.empty()) return read_from_file(in, line);
  line = std::move(in.ahead.front());
  in.ahead.pop_front();
  return true;
}

bool line_waiting(const LineInput& in) {
  if (!in.ahead.empty()) return true;
  if (in.pos >= in.end) return false;
  return in.eof || std::memchr(in.buf + in.pos, '\n', static_cast<std::size_t>(in.end - in.pos));
}

void peek_lines(LineInput& in, int count, std::vector<std::string>& out) {
  for (int i = 0; i < count; ++i) {
    if (i == static_cast<int>(in.ahead.size())) {
      TextLine line;
      if (!read_from_file(in, line)) break;
      in.ahead.push_back(std::move(line));
    }
    out.push_back(in.ahead[i].text);
  }
}

int read_rest(LineInput& in, char* buf, int size) {
  if (in.pos == in.end && !refill(in)) return 0;
  int n = in.end - in.pos < size ? in.end - in.pos : size;
  std::memcpy(buf, in.buf + in.pos, n);
  in.pos += n;
  return n;
}
