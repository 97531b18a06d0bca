#pragma once

#include <string>

// The temporary file a checked file is written to while it is checked:
// beside the input's real path, named after it (so two files of one folder
// can be checked at once), held under an exclusive lock for the whole run.

// ".NAME.kavlin-tmp" in the directory of `real_path`.
std::string temp_name_for(const std::string& real_path);

// Where the partial output of an interrupted run is kept: "NAME.interrupted".
std::string interrupted_name_for(const std::string& real_path);

// What became of an earlier run's temporary file: `notice` says it, `kept`
// names where its output is kept (both empty when there was none).
struct Leftover {
  std::string notice;
  std::string kept;
};

// Creates the temporary file for the input `real_path` (named `input` by the
// user), mode 0600, locked, and removed on every way out until it is handed
// over (see removed_at_exit.h); returns its descriptor. A leftover that no
// running process holds is an interrupted run's output: kept under its
// interrupted name, or removed when empty, and `leftover` says so. A leftover
// that a running kavlin holds, or anything else in its place (a link, a
// directory, another user's file), and a folder where no file can be
// created end the program with a message.
int create_temp_file(const std::string& temp_path, const std::string& real_path, const std::string& input,
                     Leftover& leftover);
