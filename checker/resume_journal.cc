#include "checker/resume_journal.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/path_helpers.h"

namespace {

constexpr char MAGIC[] = "kavlin-journal";
constexpr char FORMAT[] = "1";
constexpr std::size_t MAX_JOURNAL = 64 << 20;  // far beyond any session's answers
constexpr std::size_t MAX_FIELD = 4096;

std::array<std::uint32_t, 256> crc_table() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}

std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = crc_table();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void put_field(std::string& out, std::string_view field) {
  out += ' ';
  out += std::to_string(field.size());
  out += ':';
  out += field;
}

std::string sealed(std::string body) {
  char crc[16];
  std::snprintf(crc, sizeof crc, " %08x\n", crc32(body));
  return body + crc;
}

std::string hex64(std::uint64_t v) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

bool parse_number(std::string_view s, std::uint64_t& out, int base = 10) {
  if (s.empty() || s.size() > 20) return false;
  out = 0;
  for (char c : s) {
    int d = c >= '0' && c <= '9' ? c - '0' : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0 || d >= base) return false;
    out = out * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
  }
  return true;
}

// One record's line: its kind and fields, and where the next one begins.
struct Line {
  char kind = 0;
  std::vector<std::string_view> fields;
  std::size_t next = 0;
};

// A record is whole, or its bytes end before it does (the kill came while
// it was written), or it is damaged.
enum class Took { whole, cut, damaged };

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// After each blank comes a field, "LENGTH:BYTES" (a length of at most four
// digits), or the CRC, eight hex digits and the line end.
Took take_line(std::string_view b, std::size_t at, Line& line) {
  line = Line{};
  std::size_t p = at;
  if (p >= b.size()) return Took::cut;
  line.kind = b[p++];
  if (std::string_view("HDUCE").find(line.kind) == std::string_view::npos) return Took::damaged;
  for (;;) {
    if (p >= b.size()) return Took::cut;
    if (b[p++] != ' ') return Took::damaged;
    const std::size_t from = p;
    while (p < b.size() && p - from < 8 && is_hex(b[p])) ++p;
    if (p >= b.size()) return Took::cut;
    std::string_view run = b.substr(from, p - from);
    if (b[p] == '\n' && run.size() == 8) {
      std::uint64_t want;
      if (!parse_number(run, want, 16) || crc32(b.substr(at, from - 1 - at)) != want) return Took::damaged;
      line.next = p + 1;
      return Took::whole;
    }
    std::uint64_t len;
    if (b[p] != ':' || run.size() > 4 || !parse_number(run, len) || len > MAX_FIELD) return Took::damaged;
    ++p;
    if (b.size() - p < len) return Took::cut;
    line.fields.push_back(b.substr(p, len));
    p += len;
  }
}

bool record_from(const Line& line, JournalRecord& r) {
  const auto& f = line.fields;
  std::uint64_t n = 0, code = 0;
  switch (line.kind) {
    case 'D':
      if (f.size() != 5 || !parse_number(f[0], n) || !parse_number(f[2], code) || code > 99) return false;
      r = {RecordKind::decided, static_cast<std::uint32_t>(n), std::string(f[1]), static_cast<int>(code),
           std::string(f[3]), std::string(f[4])};
      return n <= UINT32_MAX;
    case 'U':
    case 'E':
      if (f.size() != 2 || !parse_number(f[0], n) || n > UINT32_MAX) return false;
      r = {static_cast<RecordKind>(line.kind), static_cast<std::uint32_t>(n), std::string(f[1]), 0, "", ""};
      return true;
    case 'C':
      if (f.size() != 3 || !parse_number(f[0], n) || n > UINT32_MAX || !parse_number(f[2], code) || code > 2)
        return false;
      r = {RecordKind::undo_choice, static_cast<std::uint32_t>(n), std::string(f[1]), static_cast<int>(code), "", ""};
      return true;
    default:
      return false;
  }
}

JournalContents refused(const char* why) {
  JournalContents c;
  c.status = JournalContents::Status::refused;
  c.why = why;
  return c;
}

}  // namespace

std::string journal_name_for(const std::string& real_path) {
  std::size_t d = dir_length(real_path);
  return real_path.substr(0, d) + "." + real_path.substr(d) + ".kavlin-journal";
}

std::string journal_aside_name_for(const std::string& real_path) {
  std::string name = real_path + ".kavlin-journal";
  struct stat st {};
  for (int n = 2; ::lstat(name.c_str(), &st) == 0 && n < 1000; ++n) name = real_path + ".kavlin-journal-" + std::to_string(n);
  return name;
}

std::string format_header(const JournalHeader& h) {
  std::string body = "H";
  put_field(body, MAGIC);
  put_field(body, FORMAT);
  put_field(body, h.version);
  put_field(body, std::to_string(h.size));
  put_field(body, hex64(h.hash));
  put_field(body, h.settings);
  return sealed(body);
}

std::string format_record(const JournalRecord& r) {
  std::string body(1, static_cast<char>(r.kind));
  put_field(body, std::to_string(r.words_at));
  put_field(body, r.word);
  if (r.kind == RecordKind::decided) {
    put_field(body, std::to_string(r.code));
    put_field(body, r.first);
    put_field(body, r.second);
  } else if (r.kind == RecordKind::undo_choice) {
    put_field(body, std::to_string(r.code));
  }
  return sealed(body);
}

JournalContents parse_journal(std::string_view b) {
  JournalContents c;
  if (b.empty()) {
    c.status = JournalContents::Status::empty;
    return c;
  }
  Line line;
  Took t = take_line(b, 0, line);
  // A header cut short: the run was killed as it began, before any answer.
  if (t == Took::cut) {
    c.status = JournalContents::Status::empty;
    return c;
  }
  if (t == Took::damaged || line.kind != 'H' || line.fields.size() != 6 || line.fields[0] != MAGIC)
    return refused("it is not a kavlin journal, or it is damaged");
  if (line.fields[1] != FORMAT) return refused("it was written by another version of kavlin");
  c.header.version = line.fields[2];
  if (!parse_number(line.fields[3], c.header.size) || !parse_number(line.fields[4], c.header.hash, 16))
    return refused("it is damaged");
  c.header.settings = line.fields[5];
  std::size_t at = line.next;
  c.header_end = at;
  while (at < b.size()) {
    t = take_line(b, at, line);
    if (t == Took::cut) {
      c.torn = true;
      break;
    }
    JournalRecord r;
    if (t == Took::damaged || !record_from(line, r)) return refused("it is damaged");
    c.records.push_back(std::move(r));
    at = line.next;
    c.ends.push_back(at);
  }
  c.whole_length = at;
  c.status = JournalContents::Status::usable;
  return c;
}

JournalContents read_journal(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? JournalContents{} : refused("it cannot be read, or it is a link");
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      static_cast<std::uint64_t>(st.st_size) > MAX_JOURNAL) {
    ::close(fd);
    return refused("it is not a journal file of yours");
  }
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return parse_journal(bytes);
}

bool document_fingerprint(int fd, std::uint64_t& size, std::uint64_t& hash) {
  // FNV-1a over 8-byte words, then the tail byte by byte: a change of any
  // byte changes it, and it runs at memory speed.
  constexpr std::uint64_t PRIME = 0x100000001b3ull;
  hash = 0xcbf29ce484222325ull;
  size = 0;
  unsigned char buf[64 * 1024];
  for (;;) {
    ssize_t n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    std::size_t i = 0;
    for (; i + 8 <= static_cast<std::size_t>(n); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, buf + i, 8);
      hash = (hash ^ w) * PRIME;
      hash ^= hash >> 29;
    }
    for (; i < static_cast<std::size_t>(n); ++i) hash = (hash ^ buf[i]) * PRIME;
    size += static_cast<std::uint64_t>(n);
  }
}

std::string journal_mismatch(const JournalHeader& found, const JournalHeader& now) {
  if (found.version != now.version) return "it was written by kavlin " + found.version;
  if (found.size != now.size || found.hash != now.hash) return "the file has changed since";
  if (found.settings != now.settings) return "it was written with other settings (" + found.settings + ")";
  return "";
}
