#pragma once

// What sets one program apart in the code the programs share, as data. The
// checker (kavlin, kavlist) and the manager (vocabox) each pass their own
// profile to what needs it; shared code never asks which program runs. Both
// are defined side by side, since the tools read files as either one does.
// Each part is read by one layer: the screen, the dictionary, the
// configuration files.

// The screen's lines and boxes.
struct ScreenProfile {
  // The message line: its row and its last column (a longer message is cut
  // there).
  int message_row;
  int message_end_col;
  // The error box on the bottom row: cleared up to this column first (-1:
  // not cleared), its message cut to this length (0: kept whole).
  int error_end_col;
  int error_message_max;
  bool checker_colors;          // the checker's own colour roles over the shared ones
  bool checker_help_positions;  // the help file's seek positions made for the checker, else the manager's
  const char* help_f1_hint;     // F1 in a help window without topics of its own hints this; null: nothing
};

// The dictionary's files and limits.
struct DictProfile {
  bool every_prefix_byte;     // an entry may start with the user, file or extra byte; else with the user's only
  int bucket_line_limit;      // longest line of a base dictionary file
  bool base_word_count;       // the base file's three-byte header is read as its word count
  bool long_line_is_corrupt;  // a base dictionary line over the limit is "corrupt at line N", else "too long bucket line"
  const char* base_missing;   // format, with the file: a base dictionary that cannot be opened
  bool bounded_own_words;     // more than MAX_USER_WORDS user or file words is fatal; else adding a user word marks the table
};

// The configuration files, kavlin.cfg and kavtex.cfg.
struct ConfigProfile {
  const char* corrupt_at;       // "entry" or "line": how a bad entry of kavlin.cfg or kavtex.cfg is named
  bool whole_min_len;           // kavlin.cfg's minimum word length read whole, else its first digit
  bool checker_config_entries;  // kavlin.cfg's entries 7-9 are read and 5 passed over; the manager the other way
};

struct Profile {
  const char* name;
  ScreenProfile screen;
  DictProfile dict;
  ConfigProfile config;
  const char* out_of_memory;
};

extern const Profile kavlin_profile;
extern const Profile vocabox_profile;
