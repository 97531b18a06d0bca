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
#include "platform/leftovers.h"
#include "platform/removed_at_exit.h"
#include "platform/replace_file.h"

namespace {

constexpr std::size_t BLOCK = 64 * 1024;

std::string quoted(const std::string& name) {
  std::string q(1, '"');
  q += name;
  q += '"';
  return q;
}

// "<what> "<name>": <reason>"
std::string what_failed(const char* what, const std::string& name, int err) {
  std::string m = what;
  m += ' ';
  m += quoted(name);
  if (err) {
    m += ": ";
    m += std::strerror(err);
  }
  return m;
}

// The temporary file is ours until it has a name of its own: every change
// to its name happens while we still hold its lock, and with the ending
// signals held back, so that neither another run nor our own removal on
// the way out ever meets a name in between.
void let_go(OutputFile& out) {
  keep_at_exit(out.temp_path.c_str());
  ::close(out.fd);
  out.fd = -1;
}

void remove_temp(OutputFile& out) {
  EndingsHeld held;
  step_unlink(out.temp_path.c_str());
  let_go(out);
}

// A result that could not take the input's place is kept beside it.
std::string keep_result(OutputFile& out) {
  EndingsHeld held;
  std::string kept = rename_to_unused(out.temp_path, out.real_path + ".corrected");
  if (kept.empty()) kept = out.temp_path;  // stays where it is: the next run keeps it
  let_go(out);
  return kept;
}

// "...; "<input>" is left as it was, the checked text is in "<kept>"."
std::string kept_failure(OutputFile& out, const std::string& what) {
  std::string kept = keep_result(out);
  return what + "; " + quoted(out.input) + " is left as it was, the checked text is in " + quoted(kept) + ".";
}

std::string incomplete_failure(OutputFile& out, const std::string& what) {
  remove_temp(out);
  return what + "; " + quoted(out.input) + " is left as it was, and the unfinished output is removed.";
}

void flush_pending(OutputFile& out) {
  if (!out.write_errno && !out.pending.empty() && !write_all(out.fd, out.pending.data(), out.pending.size()))
    out.write_errno = errno ? errno : EIO;
  out.pending.clear();
}

// The whole name with ".bak": paper.tex and paper.txt keep backups of their
// own. A file named ".bak" gets none.
std::string backup_name(const std::string& real_path) {
  std::string ext;
  extension(base_name(real_path), ext);
  if (strcasecmp(ext.c_str(), "bak") == 0) return "";
  return real_path + ".bak";
}

bool same_file_state(const OutputFile& out) {
  struct stat st {};
  return ::stat(out.real_path.c_str(), &st) == 0 && st.st_dev == out.input_dev && st.st_ino == out.input_ino &&
         st.st_size == out.input_size && st.st_mtim.tv_sec == out.input_mtime.tv_sec &&
         st.st_mtim.tv_nsec == out.input_mtime.tv_nsec;
}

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

// The unread rest of the input, as it is.
bool copy_rest(OutputFile& out, DocumentReader& d) {
  TextLine line;
  while (lines_read_ahead(d) && read_document_line(d, line)) write_output_line(out, line);
  LineInput& in = d.in;
  while (!in.ahead.empty() && read_line(in, line)) write_output_line(out, line);
  char block[4096];
  while (int n = read_rest(in, block, sizeof block)) {
    out.pending.append(block, n);
    if (out.pending.size() >= BLOCK) flush_pending(out);
  }
  return !in.failed;
}

// The written result on disk with the input's permission bits.
bool complete(OutputFile& out, std::string& message) {
  flush_pending(out);
  errno = out.write_errno;
  if (out.write_errno || step_fchmod(out.fd, out.input_mode) != 0 || step_fsync(out.fd) != 0) {
    message = incomplete_failure(out, what_failed("Can't write the checked text to", out.temp_path, errno));
    return false;
  }
  return true;
}

// The result written over the input's own bytes, for an input of more
// than one name (hard links), which a rename would leave holding the old
// text. A copy of the input is made first, as the backup or, without one,
// as FILE.bak until the input is whole again: a cut-off write leaves it.
bool write_in_place(OutputFile& out, std::string& message) {
  const std::string backup = out.backup_path.empty() ? backup_name(out.real_path) : out.backup_path;
  std::string error;
  if (!make_backup_copy(out.real_path, backup, error)) {
    message = kept_failure(out, "Can't make the backup " + quoted(backup) + " (" + error + ")");
    return false;
  }
  const int from = ::open(out.temp_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  const int to = ::open(out.real_path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  bool ok = from >= 0 && to >= 0;
  off_t size = 0;
  static char block[BLOCK];
  for (ssize_t n; ok && (n = ::read(from, block, sizeof block)) != 0; size += n)
    ok = n > 0 && write_all(to, block, static_cast<std::size_t>(n));
  ok = ok && ::ftruncate(to, size) == 0 && step_fsync(to) == 0;
  const int err = errno;
  if (from >= 0) ::close(from);
  if (to >= 0 && ::close(to) != 0) ok = false;
  if (!ok) {
    message = what_failed("Can't write the checked text over", out.real_path, err) + "; its old text is in " +
              quoted(backup) + ", the checked text in " + quoted(keep_result(out)) + ".";
    return false;
  }
  remove_temp(out);
  if (out.backup_path.empty()) step_unlink(backup.c_str());
  return true;
}

// The backup first, a link to the input as it stands; then the result
// takes the input's name in one rename. A file is under the input's name at
// every instant, the old one until the rename, the new one after it. An
// input with other names is written over in place instead, so that every
// name shows the checked text.
bool replace_input(OutputFile& out, std::string& message) {
  struct stat st {};
  if (::stat(out.real_path.c_str(), &st) == 0 && st.st_nlink > 1) return write_in_place(out, message);
  std::string error;
  if (!out.backup_path.empty() && !make_backup(out.real_path, out.backup_path, error)) {
    message = kept_failure(out, "Can't make the backup " + quoted(out.backup_path) + " (" + error + ")");
    return false;
  }
  EndingsHeld held;
  if (step_rename(out.temp_path.c_str(), out.real_path.c_str()) != 0) {
    message = kept_failure(out, what_failed("Can't rename the checked text to", out.real_path, errno));
    return false;
  }
  let_go(out);
  sync_directory_of(out.real_path.c_str());
  return true;
}

}  // namespace

void open_output(OutputFile& out, const std::string& input, bool backup) {
  out = OutputFile{};
  out.input = input;
  char real[PATH_MAX];
  struct stat st {};
  if (!::realpath(input.c_str(), real) || ::stat(real, &st) != 0) zerror("Can't open \"%s\".", input.c_str());
  out.real_path = real;
  out.input_dev = st.st_dev;
  out.input_ino = st.st_ino;
  out.input_size = st.st_size;
  out.input_mtime = st.st_mtim;
  out.input_mode = st.st_mode & 07777;
  out.temp_path = temp_name_for(out.real_path);
  if (backup) out.backup_path = backup_name(out.real_path);
  out.fd = create_temp_file(out.temp_path, out.real_path, input, out.leftover);
  // With the file's lock held no other run makes its backup: what a killed
  // one left while making it is a link to (or a copy of) the file, and goes.
  settle_leftovers(backup_name(out.real_path), Leftovers::remove);
}

void write_output_line(OutputFile& out, const TextLine& line) {
  out.pending += raw_bytes(line);
  if (line.end == LineEnd::lf) out.pending += '\n';
  else if (line.end == LineEnd::crlf) out.pending += "\r\n";
  if (out.pending.size() >= BLOCK) flush_pending(out);
}

bool finish_output(OutputFile& out, const LineRing& ring, DocumentReader* in, std::string& message) {
  for (int i = ring.oldest; i >= 0; i = ring_step(ring, i, 1)) {
    write_output_line(out, ring.slots[i]);
    if (i == ring.newest) break;
  }
  if (in && !copy_rest(out, *in)) {
    message = incomplete_failure(out, what_failed("Can't read", out.input, errno));
    return false;
  }
  if (!complete(out, message)) return false;
  if (!same_file_state(out)) {
    message = quoted(out.input) + " was changed by someone else during the check and is left as it was; ";
    message += "the checked text is in " + quoted(keep_result(out)) + ".";
    return false;
  }
  if (same_content(out.temp_path, out.real_path)) {
    // Every change was taken back: the input keeps its bytes and its time.
    remove_temp(out);
    out.identical = true;
    return true;
  }
  return replace_input(out, message);
}

void discard_output(OutputFile& out) {
  if (out.fd < 0) return;
  remove_temp(out);
  out.pending.clear();
}
