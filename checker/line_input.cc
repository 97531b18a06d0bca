#include "checker/line_input.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Refills the empty buffer as far as the input goes; false at its end. A
// file that fits is read to its end at once.
bool refill(LineInput& in) {
  in.pos = in.end = 0;
  while (!in.eof && in.end < static_cast<int>(sizeof in.buf)) {
    ssize_t n = ::read(in.fd, in.buf + in.end, sizeof in.buf - in.end);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) in.failed = true;
    if (n <= 0) in.eof = true;
    else in.end += static_cast<int>(n);
  }
  return in.end > 0;
}

// The rest of a line from the buffer on, across as many refills as it takes.
bool read_from_file(LineInput& in, InputLine& line) {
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

}  // namespace

bool open_line_input(LineInput& in, const char* path) {
  in.fd = -1;
  in.owns_fd = in.eof = in.failed = false;
  in.pos = in.end = 0;
  in.ahead.clear();
  if (std::strcmp(path, "-") == 0) {
    in.fd = 0;
    return true;
  }
  in.fd = ::open(path, O_RDONLY | O_CLOEXEC);
  in.owns_fd = in.fd >= 0;
  return in.fd >= 0;
}

void close_line_input(LineInput& in) {
  if (in.owns_fd) ::close(in.fd);
  in.fd = -1;
  in.owns_fd = false;
}

bool read_line(LineInput& in, InputLine& line) {
  if (in.ahead.empty()) return read_from_file(in, line);
  line = std::move(in.ahead.front());
  in.ahead.pop_front();
  return true;
}

void peek_lines(LineInput& in, int count, std::vector<std::string>& out) {
  for (int i = 0; i < count; ++i) {
    if (i == static_cast<int>(in.ahead.size())) {
      InputLine line;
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
