#include "screen/help_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

#include "base/error.h"
#include "base/profile.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct HelpTree {
  unsigned long total = 0;  // characters coded in the file
  std::vector<std::array<std::uint16_t, 2>> nodes;
  long data_start = 0;
};

bool read_number(std::FILE* f, int bytes, unsigned long& value) {
  value = 0;
  for (int i = 0; i < bytes; ++i) {
    int c = std::getc(f);
    if (c == EOF) return false;
    value = value << 8 | static_cast<unsigned long>(c);
  }
  return true;
}

// Every child must be a leaf or one of the L - 1 nodes, so that decoding
// never leaves the tree whatever the bits are.
bool read_tree(std::FILE* f, HelpTree& t) {
  unsigned long leaves = 0;
  if (!read_number(f, 4, t.total) || !read_number(f, 2, leaves)) return false;
  if (leaves < 2 || leaves > 256) return false;
  t.nodes.resize(leaves - 1);
  for (auto& node : t.nodes)
    for (auto& child : node) {
      unsigned long c = 0;
      if (!read_number(f, 2, c) || c >= 256 + t.nodes.size()) return false;
      child = static_cast<std::uint16_t>(c);
    }
  t.data_start = static_cast<long>(6 + 4 * t.nodes.size());
  return true;
}

// Lines are tested for the wanted header until it comes, then kept.
struct Collector {
  int wanted = 0;
  HelpTopic out;
  bool found = false;
  bool done = false;
  int count = 0;
  std::string line;
};

void end_line(Collector& c) {
  if (!c.found) {
    int topic = 0;
    c.found = parse_help_header(c.line, topic, c.count) && topic == c.wanted;
  } else {
    c.out.width = std::max(c.out.width, help_line_width(c.line));
    c.out.lines.push_back(c.line);
  }
  c.done = c.found && static_cast<int>(c.out.lines.size()) == c.count;
  c.line.clear();
}

void take_char(Collector& c, unsigned char ch) {
  if (ch == 13) end_line(c);
  else if (ch != 10) c.line.push_back(static_cast<char>(ch));
}

// A start inside a code garbles the first few characters until the code
// falls back in step; the help compiler places every seek position so that
// this happens before the header line it leads to.
void decode(std::FILE* f, const HelpTree& t, Collector& c) {
  unsigned long decoded = 0;
  unsigned node = 0;
  int byte = 0;
  while (!c.done && decoded < t.total && (byte = std::getc(f)) != EOF) {
    for (int bit = 7; bit >= 0 && !c.done && decoded < t.total; --bit) {
      unsigned child = t.nodes[node][(byte >> bit) & 1];
      if (child >= 256) {
        node = child - 256;
        continue;
      }
      node = 0;
      ++decoded;
      take_char(c, static_cast<unsigned char>(child));
    }
  }
}

bool read_digits(const std::string& s, std::size_t& i, int& value) {
  std::size_t first = i;
  value = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - first < 9) value = value * 10 + (s[i++] - '0');
  return i > first && !(i < s.size() && s[i] >= '0' && s[i] <= '9');
}

}  // namespace

int help_line_width(const std::string& line) {
  return static_cast<int>(std::count_if(line.begin(), line.end(),
                                        [](char ch) { return ch != HELP_EMPH1 && ch != HELP_EMPH2; }));
}

bool parse_help_header(const std::string& line, int& topic, int& count) {
  std::size_t i = 1;
  if (line.empty() || line[0] != '%' || !read_digits(line, i, topic)) return false;
  if (i >= line.size() || line[i++] != '%' || !read_digits(line, i, count)) return false;
  return i == line.size() || line[i] == ' ';
}

long help_start_byte(const Profile& p, int topic, const HelpSeek& seek, long data_start) {
  std::size_t n = 0;
  while (n < HELP_SEEK_TOPICS.size() && HELP_SEEK_TOPICS[n] <= topic) ++n;
  long start = 0;
  if (n == 0) start = p.screen.checker_help_positions ? data_start : seek.vocabox_low_start;
  else if (p.screen.checker_help_positions) start = seek.kavlin[n - 1] + KAVLIN_SEEK_ADJUST;
  else start = seek.vocabox[n - 1] + VOCABOX_SEEK_ADJUST;
  return std::max(start, data_start);  // the tree is no text to decode
}

HelpStatus read_help_topic(const Profile& p, const std::string& path, int topic, const HelpSeek& seek, HelpTopic& out) {
  out = HelpTopic{};
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return HelpStatus::cannot_open;
  HelpTree tree;
  if (!read_tree(f.get(), tree)) return HelpStatus::corrupt;
  if (std::fseek(f.get(), help_start_byte(p, topic, seek, tree.data_start), SEEK_SET) != 0) return HelpStatus::no_match;
  Collector c;
  c.wanted = topic;
  decode(f.get(), tree, c);
  out = std::move(c.out);
  return c.found ? HelpStatus::found : HelpStatus::no_match;  // a cut-off topic keeps its complete lines
}

HelpTopic load_topic(const Profile& p, int topic, const std::string& program_dir, const HelpSeek& seek) {
  std::string path = program_dir;
  path += "kavlin.hlp";
  HelpTopic t;
  switch (read_help_topic(p, path, topic, seek, t)) {
    case HelpStatus::found: break;
    case HelpStatus::cannot_open: zerror("Can't open \"%s\".", path.c_str());
    case HelpStatus::corrupt: zerror("help file \"%s\" corrupt.", path.c_str());
    case HelpStatus::no_match: zerror("no help message match");
  }
  return t;
}
