#pragma once

// The scanner settings, set once at start-up from kavlin.cfg and the command
// line and read by the word test and the scanners.
struct ScanSettings {
  int min_len = 2;  // 2..9
  bool tex_mode = false;
  bool math_ignore = false;
  bool percent_ignore = false;
  // A word written as an identifier (findLastIndex, macOS, parseHTTPHeader)
  // is known when each of its parts is: what the formats of technical
  // writing ask for.
  bool split_identifiers = false;
};
