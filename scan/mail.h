#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "scan/prose.h"

constexpr int MAIL_BOUNDARY_MAX = 70;  // characters of a MIME boundary, as the standard allows

// What the reading of a mail or a commit message carries from line to
// line: the part of the message it is in, and the character that begins
// git's comment lines.
struct MailState {
  enum class In : std::uint8_t { headers, body, part_headers, other_part, signature, patch, below_scissors };
  In in = In::headers;
  bool commit = false;          // git's message: no headers, and comment lines
  char comment = '#';           // git's core.commentChar, once its own lines name it
  bool subject = false;         // the header being read is the Subject (it may go on on the next line)
  bool part_text = true;        // the MIME part being begun is text to read
  std::uint32_t lines = 0;
  char boundary[MAIL_BOUNDARY_MAX + 1] = "";  // of a multipart message
};

void start_mail(MailState& s, bool commit);

// Takes the character git's comments begin with from its own lines in
// `text`, the message or its start, read ahead: a line of the message
// above them that begins with '#' is the message's where the character is
// another (core.commentChar).
void learn_comment_char(MailState& s, std::string_view text);

// Adds to `prose` the runs of the line (line `number` of its message) that
// are prose: the body's lines but quotes ("> "), the attribution before a
// quote, trailers (Signed-off-by:), the signature after "-- ", and patches
// from "diff --git" on; of the headers, the Subject's text alone; of a
// commit message, none of git's comment lines and nothing below its
// scissors line.
void mark_mail(MailState& s, std::string_view line, std::uint32_t number, ProseRuns& prose,
               std::vector<FormatNotice>& notices);
