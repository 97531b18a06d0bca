#include "checker/output_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/error.h"
#include "base/path_helpers.h"
#include "checker/line_ring.h"
#include "platform/replace_file.h"

namespace {

constexpr std::size_t BLOCK = 64 * 1024;

std::string quoted(const std::string& name) {
  std::string q(1, '"');
  q += name;
  q += '"';
  return q;
}

// "<what> "<name>": <reason>; "<input>" is left as it was, the work is in "<temp>"."
std::string failure(const OutputFile& out, const char* what, const std::string& name, int err) {
  std::string m = what;
  m += ' ';
  m += quoted(name);
  if (err) {
    m += ": ";
    m += std::strerror(err);
  }
  m += "; ";
  m += quoted(out.input);
  m += " is left as it was, the work is in ";
  m += quoted(out.temp_path);
  m += '.';
  return m;
}

void flush_pending(OutputFile& out) {
  if (!out.write_errno && !out.pending.empty() && !write_all(out.fd, out.pending.data(), out.pending.size()))
    out.write_errno = errno ? errno : EIO;
  out.pending.clear();
}

std::string backup_name(const std::string& real_path) {
  std::string base = base_name(real_path), ext;
  std::size_t stem = extension(base, ext);
  if (strcasecmp(ext.c_str(), "bak") == 0) return "";
  std::string name = real_path.substr(0, dir_length(real_path));
  name += base.substr(0, stem);
  name += ".bak";
  return name;
}

bool same_file_state(const OutputFile& out) {
  struct stat st {};
  return ::stat(out.real_path.c_str(), &st) == 0 && st.st_size == out.input_size &&
         st.st_mtim.tv_sec == out.input_mtime.tv_sec && st.st_mtim.tv_nsec == out.input_mtime.tv_nsec;
}

// The unread rest of the input, as it is.
// Whether two files hold the same bytes.
bool same_content(const std::string& a, const std::string& b) {
  std::FILE* fa = std::fopen(a.c_str(), "rb");
  std::FILE* fb = fa ? std::fopen(b.c_str(), "rb") : nullptr;
  bool same = fa && fb;
  char x[8192], y[8192];
  while (same) {
    std::size_t n = std::fread(x, 1, sizeof x, fa), m = std::fread(y, 1, sizeof y, fb);
    same = n == m && std::memcmp(x, y, n) == 0;
    if (n < sizeof x) break;
  }
  if (fa) std::fclose(fa);
  if (fb) std::fclose(fb);
  return same;
}

bool copy_rest(OutputFile& out, LineInput& in) {
  InputLine line;
  while (!in.ahead.empty() && read_line(in, line)) write_output_line(out, line.text.data(), static_cast<int>(line.text.size()), line.end);
  char block[4096];
  while (int n = read_rest(in, block, sizeof block)) {
    out.pending.append(block, n);
    if (out.pending.size() >= BLOCK) flush_pending(out);
  }
  return !in.failed;
}

}  // namespace

void open_output(OutputFile& out, const std::string& input, bool backup) {
  out = OutputFile{};
  out.input = input;
  char real[PATH_MAX];
  struct stat st {};
  if (!::realpath(input.c_str(), real) || ::stat(real, &st) != 0) zerror("Can't open \"%s\".", input.c_str());
  out.real_path = real;
  out.input_size = st.st_size;
  out.input_mtime = st.st_mtim;
  out.input_mode = st.st_mode & 07777;
  out.temp_path = out.real_path.substr(0, dir_length(out.real_path));
  out.temp_path += TEMP_NAME;
  if (backup) out.backup_path = backup_name(out.real_path);
  out.fd = ::open(out.temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out.fd >= 0) return;
  if (errno == EEXIST)
    zerror("\"%s\" exists already: it may hold the work of an earlier run.", out.temp_path.c_str());
  zerror("Can't create the temporary file \"%s\": %s.", out.temp_path.c_str(), std::strerror(errno));
}

void write_output_line(OutputFile& out, const char* text, int len, LineEnd end) {
  out.pending.append(text, len);
  if (end == LineEnd::lf) out.pending += '\n';
  else if (end == LineEnd::crlf) out.pending += "\r\n";
  if (out.pending.size() >= BLOCK) flush_pending(out);
}

bool finish_output(OutputFile& out, const LineRing& ring, LineInput* in, std::string& message) {
  for (int i = ring.oldest; i >= 0; i = ring_step(ring, i, 1)) {
    const KeptLine& k = ring.slots[i];
    write_output_line(out, k.text.data(), static_cast<int>(k.text.size()), k.end);
    if (i == ring.newest) break;
  }
  if (in && !copy_rest(out, *in)) {
    message = failure(out, "Can't read", out.input, errno);
    return false;
  }
  flush_pending(out);
  int fd = out.fd;
  out.fd = -1;
  bool ok = out.write_errno == 0;
  if (!ok) errno = out.write_errno;
  ok = ok && ::fchmod(fd, out.input_mode) == 0 && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    message = failure(out, "Can't write to", out.temp_path, errno);
    return false;
  }
  if (!same_file_state(out)) {
    message = quoted(out.input);
    message += " was changed by someone else during the check and is left as it was; the work is in ";
    message += quoted(out.temp_path);
    message += '.';
    return false;
  }
  if (same_content(out.temp_path, out.real_path)) {
    // Every change was taken back: the input keeps its bytes and its time.
    ::unlink(out.temp_path.c_str());
    out.identical = true;
    return true;
  }
  bool backed_up = !out.backup_path.empty();
  if (backed_up && ::rename(out.real_path.c_str(), out.backup_path.c_str()) != 0) {
    message = failure(out, "Can't make the backup", out.backup_path, errno);
    return false;
  }
  if (::rename(out.temp_path.c_str(), out.real_path.c_str()) != 0) {
    int err = errno;
    bool restored = !backed_up || ::rename(out.backup_path.c_str(), out.real_path.c_str()) == 0;
    message = failure(out, "Can't rename the temporary file to", out.real_path, err);
    if (!restored) {
      message += " The input is now named ";
      message += quoted(out.backup_path);
      message += '.';
    }
    return false;
  }
  return true;
}

void discard_output(OutputFile& out) {
  if (out.fd < 0) return;
  ::close(out.fd);
  out.fd = -1;
  ::unlink(out.temp_path.c_str());
  out.pending.clear();
}
