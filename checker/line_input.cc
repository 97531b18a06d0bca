#include "checker/line_input.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Keeps at least `want` bytes ahead of pos in the buffer, unless the input ends.
bool fill(LineInput& in, int want, bool* error) {
  while (!in.eof && in.end - in.pos < want) {
    if (in.pos > 0) {
      std::memmove(in.buf, in.buf + in.pos, in.end - in.pos);
      in.end -= in.pos;
      in.pos = 0;
    }
    ssize_t n = ::read(in.fd, in.buf + in.end, sizeof in.buf - in.end);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && error) *error = true;
    if (n <= 0) in.eof = true;
    else in.end += static_cast<int>(n);
  }
  return in.end > in.pos;
}

void take(LineInput& in, char* text, int n, int& len) {
  std::memcpy(text, in.buf + in.pos, n);
  text[n] = 0;
  len = n;
  in.pos += n;
}

}  // namespace

bool open_line_input(LineInput& in, const char* path) {
  in = LineInput{};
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

bool next_piece(LineInput& in, char* text, int& len, LineEnd& end, bool* error) {
  // A line end after a full piece still belongs to that piece: look two
  // bytes past it.
  const int window = MAX_LINE + 2;
  if (!fill(in, window, error)) return false;
  int avail = in.end - in.pos;
  int span = avail < window ? avail : window;
  const auto* lf = static_cast<const unsigned char*>(std::memchr(in.buf + in.pos, '\n', span));
  if (lf) {
    int n = static_cast<int>(lf - (in.buf + in.pos));
    bool cr = n > 0 && lf[-1] == '\r';
    int content = n - cr;
    if (content <= MAX_LINE) {
      take(in, text, content, len);
      in.pos += 1 + cr;
      end = cr ? LineEnd::crlf : LineEnd::lf;
      return true;
    }
  }
  if (avail > MAX_LINE) {
    take(in, text, MAX_LINE, len);
    end = LineEnd::continues;
    return true;
  }
  take(in, text, avail, len);  // the last line, without a line end
  end = LineEnd::none;
  return true;
}

int read_rest(LineInput& in, char* buf, int size, bool* error) {
  if (!fill(in, 1, error)) return 0;
  int n = in.end - in.pos < size ? in.end - in.pos : size;
  std::memcpy(buf, in.buf + in.pos, n);
  in.pos += n;
  return n;
}

void peek_pieces(LineInput& in, int count, std::vector<std::string>& out) {
  fill(in, count * (MAX_LINE + 2), nullptr);
  // A copy that reads nothing more: the pieces already in the buffer.
  auto ahead = std::make_unique<LineInput>(in);
  ahead->eof = true;
  ahead->owns_fd = false;
  char text[MAX_LINE + 1];
  int len;
  LineEnd end;
  for (int i = 0; i < count && next_piece(*ahead, text, len, end); ++i) out.emplace_back(text, len);
}
