#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <sys/types.h>

#include "checker/line_input.h"

struct LineRing;

constexpr const char* TEMP_NAME = "$k$.tmp";

// The rewritten file on its way: the temporary file beside the input's
// real path, and what the input looked like when the run began.
struct OutputFile {
  std::string input;        // as named
  std::string real_path;    // symbolic links followed
  std::string temp_path;
  std::string backup_path;  // empty: no backup
  int fd = -1;
  off_t input_size = 0;
  timespec input_mtime{};
  mode_t input_mode = 0;
  std::string pending;      // written in blocks
  int write_errno = 0;      // first failed write
  bool identical = false;   // the work came back byte for byte as the input: left alone
};

// Creates the temporary file; an existing one, or none allowed, is fatal.
// `backup` as configured: no backup for an input named ".bak".
void open_output(OutputFile& out, const std::string& input, bool backup);

// The single place output lines are written: the text and its own line end.
void write_output_line(OutputFile& out, const char* text, int len, LineEnd end);

// The end of a run that changed the text: the kept lines, then (when `in` is
// still open) its unread rest byte for byte, then the input is replaced.
// False with `message` naming the input and the temporary file when the
// input was left as it was.
bool finish_output(OutputFile& out, const LineRing& ring, LineInput* in, std::string& message);

// The end of a run that changed nothing: the temporary file goes.
void discard_output(OutputFile& out);
