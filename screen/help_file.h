#pragma once

#include <array>
#include <string>
#include <vector>

struct Profile;

// kavlin.hlp: numbered topics of text lines, Huffman-coded. Big-endian:
// 4 bytes total characters, 2 bytes leaf count L, L - 1 inner nodes of two
// 16-bit children (below 256 a leaf, 256 + j inner node j, node 0 the root),
// then the bit stream, most significant bit first. Decoded, a topic is a
// header line "%<topic>%<lines>" and its lines; lines end in CR.

inline constexpr char HELP_EMPH1 = 18;  // the first marker of a line switches emphasis on,
inline constexpr char HELP_EMPH2 = 19;  // the next one (either code) off
inline constexpr int HELP_MAX_LINE = 163;

// The programs' seek table: decoding for a topic starts near the last of
// these that is at most the topic.
inline constexpr std::array<int, 10> HELP_SEEK_TOPICS = {100, 104, 108, 200, 205, 304, 402, 404, 4040, 4050};
inline constexpr long VOCABOX_SEEK_ADJUST = -120;
inline constexpr long KAVLIN_SEEK_ADJUST = 320;

// Positions made for one help file; the build generates them with it.
struct HelpSeek {
  std::array<long, 10> vocabox;  // per HELP_SEEK_TOPICS entry, decoding starts 120 bytes before
  std::array<long, 10> kavlin;   // decoding starts 320 bytes after
  long vocabox_low_start = 0;    // vocabox's absolute start for topics below the first entry
};

struct HelpTopic {
  std::vector<std::string> lines;  // code page 437, markers kept
  int width = 0;                   // visible characters of the widest line
};

enum class HelpStatus { found, cannot_open, corrupt, no_match };

// Characters a line takes on screen: markers take no cell.
int help_line_width(const std::string& line);

// "%<topic>%<lines>", then the end or a blank.
bool parse_help_header(const std::string& line, int& topic, int& count);

// The byte decoding starts at for a topic, with the positions made for the
// program; never before data_start, the first byte of the bit stream.
long help_start_byte(const Profile& p, int topic, const HelpSeek& seek, long data_start);

// The lookup itself, without the fatal ends (the help compiler runs it to
// check its seek positions).
HelpStatus read_help_topic(const Profile& p, const std::string& path, int topic, const HelpSeek& seek, HelpTopic& out);

// program_dir + "kavlin.hlp". Fatal: "Can't open \"%s\".", "help file \"%s\"
// corrupt.", "no help message match".
HelpTopic load_topic(const Profile& p, int topic, const std::string& program_dir, const HelpSeek& seek);
