#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <sys/types.h>

#include "base/line_input.h"
#include "scan/document.h"
#include "checker/temp_file.h"

struct LineRing;

// The rewritten file on its way: the temporary file beside the input's
// real path, and what the input looked like when the run began.
struct OutputFile {
  std::string input;        // as named
  std::string real_path;    // symbolic links followed
  std::string temp_path;    // held under a lock while fd is open
  std::string backup_path;  // empty: no backup
  int fd = -1;
  dev_t input_dev = 0;
  ino_t input_ino = 0;
  off_t input_size = 0;
  timespec input_mtime{};
  mode_t input_mode = 0;
  std::string pending;      // written in blocks
  int write_errno = 0;      // first failed write
  bool identical = false;   // the work came back byte for byte as the input: left alone
  Leftover leftover;        // what became of an earlier run's temporary file
};

// Creates the temporary file (see temp_file.h); what stands in its way is
// fatal. `backup` as configured: no backup for an input named ".bak".
void open_output(OutputFile& out, const std::string& input, bool backup);

// The single place output lines are written: the line's bytes in the
// document's encoding and its own line end.
void write_output_line(OutputFile& out, const TextLine& line);

// The end of a run that changed the text: the kept lines, then (when `in` is
// still open) its unread rest byte for byte, then the backup is made and
// the temporary file takes the input's name in one step. False, with
// `message`, when the input was left as it was: a complete result is then
// kept beside it under a name the message gives, an incomplete one removed.
bool finish_output(OutputFile& out, const LineRing& ring, DocumentReader* in, std::string& message);

// The end of a run that changed nothing: the temporary file goes.
void discard_output(OutputFile& out);
