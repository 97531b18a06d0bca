#include "dict/base_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "base/byte_ranges.h"
#include "base/error.h"
#include "base/file_faults.h"
#include "dict/bucket_check.h"
#include "dict/entry.h"
#include "platform/replace_file.h"

namespace {

constexpr int BLOCK = 1024;

// Zero bytes after the last line, for the search and the check reading ahead.
constexpr std::size_t READ_PAD = std::max(BUCKET_PAD, CHECK_PAD) + 1;

struct LoadContext {
  DictTable& t;
  const char* path;
  int limit;
};

// The first line feed or zero byte from p on, before end, or nullptr; the
// fifteen bytes after end are readable. A bucket line is some ninety bytes,
// so a call of memchr for each of the 5,000 lines costs more than its
// search. No line may hold a zero byte, and one that does ends here too.
std::uint8_t* next_line_end(std::uint8_t* p, const std::uint8_t* end) {
#ifdef KAVLIN_SSE2
  const __m128i lf = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
  for (; p < end; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if (auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, zero))))) {
      std::uint8_t* at = p + __builtin_ctz(m);
      return at < end ? at : nullptr;
    }
  }
  return nullptr;
#else
  for (; p < end; ++p)
    if (*p == '\n' || *p == 0) return p;
  return nullptr;
#endif
}

Fault corrupt_line(const char* path, int line) {
  return fault("base dictionary \"%s\" corrupt at line %d.", path, line);
}

// A damaged file names itself and its line (counted from 1; 0 when the
// file could not be read at all).
Fault corrupt(const LoadContext& c, int line, bool too_long = false) {
  if (line == 0) return fault("base dictionary \"%s\" corrupt.", c.path);
  if (too_long && !c.t.profile.dict.long_line_is_corrupt)
    return fault("load_Dict(), too long bucket line %d in \"%s\".", line, c.path);
  return corrupt_line(c.path, line);
}

// The fault of a line (without its line feed) that a reader meets first: a
// first stem outside 2..40 bytes at the marker, a zero byte, the byte past
// the length limit. Nothing when it finds none of them.
std::optional<Fault> check_line(const LoadContext& c, const std::uint8_t* line, int len, int number) {
  int m = 0;
  while (m < len && line[m] < MARKER && line[m] != 0) ++m;
  int zero = m < len && line[m] == 0 ? m : -1;
  if (zero < 0 && m < len) {
    const auto* z = static_cast<const std::uint8_t*>(std::memchr(line + m, 0, len - m));
    if (z) zero = static_cast<int>(z - line);
  }
  int first_error = len;
  bool stem_bad = false;
  if (m < len && line[m] >= MARKER && word_hash(line, m) == NO_BUCKET) stem_bad = true, first_error = m;
  if (zero >= 0 && zero < first_error) stem_bad = true, first_error = zero;
  if (len > c.limit && c.limit < first_error) return corrupt(c, number, true);
  if (stem_bad) return corrupt(c, number);
  return std::nullopt;
}

// What the writer puts after the last line feed, where every reader takes
// it for no line: how many lines there are and how many bytes they take
// with their line feeds, so that a reader tells a whole file from one cut
// short without counting its words. Files written before it have none.
// It ends in a word of its own: cut inside a number, it is no end mark.
constexpr std::string_view TRAILER_LINES = "kavlin-dic lines ", TRAILER_BYTES = " bytes ", TRAILER_END = " end";

std::string trailer(std::uint32_t lines, std::size_t bytes) {
  return std::string(TRAILER_LINES) + std::to_string(lines) + std::string(TRAILER_BYTES) + std::to_string(bytes) +
         std::string(TRAILER_END);
}

// Digits at s from `at` to the end or to `until`; false for anything else.
bool number_at(std::string_view s, std::size_t& at, std::size_t until, std::uint64_t& n) {
  const std::size_t from = at;
  n = 0;
  for (; at < until && at < s.size() && s[at] >= '0' && s[at] <= '9' && at - from < 12; ++at) n = n * 10 + (s[at] - '0');
  return at > from;
}

// The trailer's lines and bytes, where `tail` (what follows the last line
// feed) is one; false where it is none (an older file, or one cut short).
bool read_trailer(std::string_view tail, std::uint64_t& lines, std::uint64_t& bytes) {
  if (!tail.starts_with(TRAILER_LINES)) return false;
  std::size_t at = TRAILER_LINES.size();
  const std::size_t gap = tail.find(TRAILER_BYTES, at);
  if (gap == std::string_view::npos || !number_at(tail, at, gap, lines) || at != gap) return false;
  at = gap + TRAILER_BYTES.size();
  return tail.ends_with(TRAILER_END) && number_at(tail, at, tail.size() - TRAILER_END.size(), bytes) &&
         at == tail.size() - TRAILER_END.size();
}

// The late check of a bucket waiting for it; the check is then done.
std::optional<Fault> late_fault(const DictTable& t, int h) {
  const std::uint8_t* b = t.slot[h];
  if (sound_base_bucket(b, bucket_len(b)) != h) {
    // Each line before it ends in the zero that took its line feed's place.
    const auto* from = reinterpret_cast<const char*>(t.late.lines);
    int line = 1 + static_cast<int>(std::count(from, reinterpret_cast<const char*>(b), '\0'));
    return corrupt_line(t.late.path.c_str(), line);
  }
  t.late.pending[h] = false;
  return std::nullopt;
}

// The words the base entries of the slots hold, each slot checked first.
std::optional<Fault> recount(const DictTable& t, const std::vector<int>& slots, std::uint32_t& words) {
  words = 0;
  for (int h : slots) {
    if (t.late.pending[h])
      if (auto f = late_fault(t, h)) return f;
    const std::uint8_t* b = t.slot[h];
    for (int pos = 0; b[pos];) {
      const Entry e = parse_entry(t.profile, b, pos);
      pos = e.end;
      if (!e.prefix) words += static_cast<std::uint32_t>(entry_word_count(e));
    }
  }
  return std::nullopt;
}

// A file cut short is refused as a damaged one is: the lines must be the
// trailer's, or, without a trailer, hold the words the header counts.
std::optional<Fault> check_whole(const LoadContext& c, std::string_view tail, int lines, std::size_t line_bytes,
                 std::uint32_t header_count, const std::vector<int>& slots) {
  std::uint64_t said_lines = 0, said_bytes = 0;
  if (read_trailer(tail, said_lines, said_bytes)) {
    if (said_lines != static_cast<std::uint64_t>(lines) || said_bytes != line_bytes)
      return fault("base dictionary \"%s\" is cut short: it holds %d lines, its end says %llu.", c.path, lines,
                   static_cast<unsigned long long>(said_lines));
    return std::nullopt;
  }
  std::uint32_t words = 0;
  if (auto f = recount(c.t, slots, words)) return f;
  if (words != header_count)
    return fault("base dictionary \"%s\" is cut short: its lines hold %lu words, its header says %lu.", c.path,
                 static_cast<unsigned long>(words), static_cast<unsigned long>(header_count));
  return std::nullopt;
}

// The whole file, read straight into its final block with `spare` bytes
// after it; `got` is its size. A file that is no regular file, or that grew
// since it was looked at, goes on into larger blocks.
int read_all(const Profile& p, int fd, std::size_t spare, Arena& block, std::size_t& got) {
  struct stat st {};
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // One byte to spare tells the end of a regular file.
  std::size_t room = regular ? static_cast<std::size_t>(st.st_size) + 1 : 64 * BLOCK;
  block = Arena(p, room + spare);
  got = 0;
  for (;;) {
    if (got == room) {
      Arena larger(p, 2 * room + spare);
      std::memcpy(larger.data(), block.data(), got);
      block = std::move(larger);
      room *= 2;
    }
    ssize_t n = ::read(fd, block.data() + got, room - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) return 0;
    got += static_cast<std::size_t>(n);
  }
}

// Bucket lines from `pos` on into the table's empty slots, each placed slot
// noted; `number` counts the lines, `pos` ends after the last line feed.
std::optional<Fault> place_lines(const LoadContext& c, std::uint8_t* bytes, std::size_t size, std::size_t& pos,
                                 int& number, std::vector<int>& placed, LoadProgress progress, void* context) {
  DictTable& t = c.t;
  LateChecks& late = t.late;
  int next_block = 0;
  while (pos < size) {
    ++number;
    std::uint8_t* lf = next_line_end(bytes + pos, bytes + size);
    bool zero = lf && *lf == 0;
    if (zero) lf = static_cast<std::uint8_t*>(std::memchr(lf, '\n', bytes + size - lf));
    std::size_t end = lf ? static_cast<std::size_t>(lf - bytes) : size;
    while (progress && static_cast<std::size_t>(next_block) * BLOCK <= end && static_cast<std::size_t>(next_block) * BLOCK < size)
      progress(next_block++, context);
    int len = static_cast<int>(std::min<std::size_t>(end - pos, c.limit + 1u));
    if (!lf) {  // bytes after the last line feed are no line, though they may be damaged
      if (auto f = check_line(c, bytes + pos, len, number)) return f;
      --number;
      break;
    }
    *lf = 0;
    // Every entry, not only the first stem: the table's decoding trusts
    // what it holds. Unless the table wants them checked on first use, when
    // the first stem places the line. A line that fails is looked at again
    // for its fault.
    int slot = NO_BUCKET;
    if (!zero && len <= c.limit) slot = late.wanted ? first_stem_slot(bytes + pos, len) : sound_base_bucket(bytes + pos, len);
    if (slot == NO_BUCKET || t.slot[slot]) {
      if (auto f = check_line(c, bytes + pos, len, number)) return f;
      return corrupt(c, number);
    }
    t.slot[slot] = bytes + pos;
    if (late.wanted) late.pending[slot] = true;
    placed.push_back(slot);
    pos = end + 1;
  }
  return std::nullopt;
}

// A file refused part way leaves the table as it was before it.
void unplace(DictTable& t, const std::vector<int>& placed) {
  for (int slot : placed) {
    t.slot[slot] = nullptr;
    t.late.pending[slot] = false;
  }
}

}  // namespace

bool holds_a_word_list(const unsigned char* bytes, std::size_t n) {
  if (n <= 3) return false;
  // A dictionary's count of fewer than two million words has a control
  // byte among its three; a word list's first line is text, without a marker.
  for (std::size_t i = 0; i < 3; ++i)
    if (bytes[i] < 0x20 || bytes[i] == 0x7F) return false;
  for (std::size_t i = 3; i < n && bytes[i] != '\n'; ++i)
    if (bytes[i] >= MARKER) return false;
  return true;
}

std::optional<Fault> load_base_dictionary(DictTable& t, const char* path, LoadProgress progress, void* context) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fault(t.profile.dict.base_missing, path);
  return load_base_dictionary(t, fd, path, progress, context);
}

std::optional<Fault> load_base_dictionary(DictTable& t, int fd, const char* path, LoadProgress progress,
                                          void* context) {
  LoadContext c{t, path, t.profile.dict.bucket_line_limit};
  Arena data;
  std::size_t got = 0;
  int rc = read_all(t.profile, fd, READ_PAD, data, got);
  ::close(fd);
  if (rc < 0) return corrupt(c, 0);  // a read error must not pass for a short dictionary

  if (got < 3) return fault("base dictionary \"%s\" is cut short: it has no header.", path);
  if (holds_a_word_list(reinterpret_cast<const unsigned char*>(data.data()), std::min<std::size_t>(got, 1024)))
    return fault("%s.", a_word_list_not_a_dictionary(path).c_str());
  const std::size_t header = 3;
  std::uint32_t header_count = 0;
  for (std::size_t i = 0; i < header; ++i) header_count |= static_cast<std::uint32_t>(data.data()[i]) << (8 * i);

  // The bucket strings stay where they were read, each ended by a zero byte
  // in place of its line feed. The block belongs to the table before any
  // slot points into it.
  std::size_t size = got - header, pos = 0;
  std::memset(data.data() + got, 0, READ_PAD);  // room for reading ahead
  t.arenas.push_back(std::move(data));
  std::uint8_t* bytes = t.arenas.back().data() + header;
  LateChecks& late = t.late;
  if (late.wanted) {
    check_every_bucket(t);  // those of a file loaded before
    late.path = path;
    late.lines = bytes;
  }
  int number = 0;
  std::vector<int> placed;  // the slots this file fills
  placed.reserve(NUM_SLOTS);
  std::optional<Fault> f = place_lines(c, bytes, size, pos, number, placed, progress, context);
  if (!f) {
    const std::string_view tail(reinterpret_cast<const char*>(bytes) + pos, pos < size ? size - pos : 0);
    f = check_whole(c, tail, number, std::min(pos, size), header_count, placed);
  }
  if (f) {
    unplace(t, placed);
    return f;
  }
  if (t.profile.dict.base_word_count) t.base_count |= header_count;
  table_changed(t);
  t.stems.reset();  // made again from all the buckets when next wanted
  return std::nullopt;
}

void check_late(const DictTable& t, int h) {
  // Met on first use, deep in a lookup that has no way to hand it back.
  if (auto f = late_fault(t, h)) raise_fault(*f);
}
void check_every_bucket(const DictTable& t) {
  if (t.late.pending.none()) return;
  for (int h = 0; h < NUM_SLOTS; ++h)
    if (t.late.pending[h]) check_late(t, h);
}

std::optional<Fault> save_base_dictionary(DictTable& t, const char* path) {
  t.changed &= ~CHANGED_BASE;
  std::string error;
  if (!write_base_dictionary(t, path, error)) return fault("Can't create \"%s\".", path);
  return std::nullopt;
}

bool write_base_dictionary(const DictTable& t, const char* path, std::string& error) {
  check_every_bucket(t);
  return replace_file(path, [&t](int fd) {
    std::string out;
    out.reserve(BLOCK);
    auto flush = [&]() {
      bool written = write_all(fd, out.data(), out.size());
      out.clear();
      return written;
    };
    for (int i = 0; i < 3; ++i) out.push_back(static_cast<char>((t.base_count >> (8 * i)) & 0xFF));
    std::uint32_t lines = 0;
    std::size_t bytes = 0;
    for (const std::uint8_t* b : t.slot) {
      if (!b) continue;
      int pos = 0;
      while (b[pos] && is_prefix_byte(b[pos])) pos = skip_entry(t.profile, b, pos);
      if (!b[pos]) continue;
      const int from = pos;
      for (; b[pos]; ++pos) {
        out.push_back(static_cast<char>(b[pos]));
        if (out.size() == BLOCK && !flush()) return false;
      }
      out.push_back('\n');
      if (out.size() == BLOCK && !flush()) return false;
      ++lines;
      bytes += static_cast<std::size_t>(pos - from) + 1;
    }
    out += trailer(lines, bytes);
    return flush();
  }, error);
}
