#include "dict/base_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "config/program_kind.h"
#include "dict/entry.h"
#include "platform/replace_file.h"
#include "screen/error.h"

namespace {

constexpr int BLOCK = 1024;

struct LineReader {
  DictTable& t;
  const char* path;
  int limit;
  std::uint8_t line[VOCABOX_LINE_LIMIT + 1];
  int len = 0;
  int slot = NO_BUCKET;  // NO_BUCKET until the line's marker is seen
};

[[noreturn]] void corrupt(const LineReader& r, bool too_long) {
  if (is_kavlin()) zerror("base dictionary \"%s\" corrupt.", r.path);
  if (too_long) zerror("load_Dict(), too long bucket line.");
  zerror("base dictionary corrupt.");
}

void end_line(LineReader& r) {
  if (r.slot == NO_BUCKET || r.t.slot[r.slot]) corrupt(r, false);
  set_bucket(r.t, r.slot, r.line, r.len);
  r.len = 0;
  r.slot = NO_BUCKET;
}

void take_bytes(LineReader& r, const std::uint8_t* p, int n) {
  for (int i = 0; i < n; ++i) {
    std::uint8_t b = p[i];
    if (b == '\n') {
      end_line(r);
      continue;
    }
    if (r.len >= r.limit) corrupt(r, true);
    if (b == 0) corrupt(r, false);  // would end the bucket string early
    if (r.slot == NO_BUCKET && b >= MARKER) {
      r.line[r.len] = 0;
      r.slot = word_hash(reinterpret_cast<char*>(r.line));
      if (r.slot == NO_BUCKET) corrupt(r, false);
    }
    r.line[r.len++] = b;
  }
}

}  // namespace

void load_base_dictionary(DictTable& t, const char* path, LoadProgress progress, void* context) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (is_kavlin()) zerror("Can't open \"%s\".", path);
    zerror("\"%s\" doesn't exist.", path);
  }
  std::uint8_t header[3];
  int got = 0;
  while (got < 3) {
    ssize_t n = ::read(fd, header + got, 3 - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<int>(n);
  }
  if (!is_kavlin())
    for (int i = 0; i < got; ++i) t.base_count |= static_cast<std::uint32_t>(header[i]) << (8 * i);

  LineReader r{t, path, is_kavlin() ? KAVLIN_LINE_LIMIT : VOCABOX_LINE_LIMIT, {}};
  std::uint8_t block[BLOCK];
  for (int b = 0;;) {
    ssize_t n = ::read(fd, block, BLOCK);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) corrupt(r, false);  // a read error must not pass for a short dictionary
    if (n == 0) break;
    if (progress) progress(b++, context);
    take_bytes(r, block, static_cast<int>(n));
  }
  ::close(fd);
}

void save_base_dictionary(DictTable& t, const char* path) {
  t.changed &= ~CHANGED_BASE;
  std::string error;
  bool ok = replace_file(path, [&t](int fd) {
    std::string out;
    out.reserve(BLOCK);
    auto flush = [&]() {
      bool written = write_all(fd, out.data(), out.size());
      out.clear();
      return written;
    };
    for (int i = 0; i < 3; ++i) out.push_back(static_cast<char>((t.base_count >> (8 * i)) & 0xFF));
    for (const std::uint8_t* b : t.slot) {
      if (!b) continue;
      int pos = 0;
      while (b[pos] && is_prefix_byte(b[pos])) pos = skip_entry(b, pos);
      if (!b[pos]) continue;
      for (; b[pos]; ++pos) {
        out.push_back(static_cast<char>(b[pos]));
        if (out.size() == BLOCK && !flush()) return false;
      }
      out.push_back('\n');
      if (out.size() == BLOCK && !flush()) return false;
    }
    return flush();
  }, error);
  if (!ok) zerror("Can't create \"%s\".", path);
}
