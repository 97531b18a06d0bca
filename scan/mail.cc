#include "scan/mail.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

using In = MailState::In;

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool starts_with_any_case(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && strncasecmp(s.data(), prefix.data(), prefix.size()) == 0;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed_end(std::string_view s) {
  while (!s.empty() && (is_blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::uint32_t u32(std::size_t n) { return static_cast<std::uint32_t>(n); }

// "Field: value": a header's name, letters, digits and dashes, then a colon.
std::size_t header_name_end(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '-')) ++i;
  return i > 0 && i < line.size() && line[i] == ':' ? i : std::string_view::npos;
}

// The mailbox line that begins the next message: "From sender date".
bool is_mbox_from(std::string_view line) {
  if (!starts_with(line, "From ")) return false;
  const std::size_t blank = line.find(' ', 5);
  if (blank == std::string_view::npos || blank == 5) return false;
  const std::string_view day = line.substr(blank + 1, 4);
  for (std::string_view d : {"Mon ", "Tue ", "Wed ", "Thu ", "Fri ", "Sat ", "Sun "})
    if (day == d) return true;
  return false;
}

// Signed-off-by:, Co-authored-by:, Fixes: and the like, which name people
// and commits.
bool is_trailer(std::string_view line) {
  const std::size_t end = header_name_end(line);
  if (end == std::string_view::npos || end + 1 >= line.size() || line[end + 1] != ' ') return false;
  const std::string_view name = line.substr(0, end);
  if (name.find('-') != std::string_view::npos) return true;
  for (std::string_view t : {"Fixes", "Closes", "Resolves", "Cc", "Link", "Bug", "Refs", "See"})
    if (name == t) return true;
  return false;
}

// "On Mon, 4 Jan 2027, Ann Other wrote:" before the lines it quotes.
bool is_attribution(std::string_view line) {
  const std::string_view t = trimmed_end(line);
  return t.size() > 7 && t.substr(t.size() - 6) == "wrote:";
}

void take_boundary(MailState& s, std::string_view line) {
  for (std::size_t i = 0; i + 9 <= line.size(); ++i) {
    if (!starts_with_any_case(line.substr(i), "boundary=")) continue;
    std::string_view b = line.substr(i + 9);
    if (!b.empty() && b[0] == '"') b = b.substr(1, b.find('"', 1) - 1);
    else b = b.substr(0, std::min(b.find_first_of("; \t"), b.size()));
    const std::size_t n = std::min<std::size_t>(b.size(), MAIL_BOUNDARY_MAX);
    std::memcpy(s.boundary, b.data(), n);
    s.boundary[n] = '\0';
    return;
  }
}

// A part's headers: whether it holds text to read (not an attachment, not
// base64 or quoted-printable, not HTML's markup).
void take_part_header(MailState& s, std::string_view line) {
  if (starts_with_any_case(line, "Content-Type:")) {
    const std::string_view type = line.substr(std::min(line.find_first_not_of(" \t", 13), line.size()));
    if (!starts_with_any_case(type, "text/plain")) s.part_text = false;
  } else if (starts_with_any_case(line, "Content-Transfer-Encoding:")) {
    const std::string_view how = line.substr(std::min(line.find_first_not_of(" \t", 26), line.size()));
    if (starts_with_any_case(how, "base64") || starts_with_any_case(how, "quoted-printable")) s.part_text = false;
  } else if (starts_with_any_case(line, "Content-Disposition:")) {
    if (line.find("attachment") != std::string_view::npos) s.part_text = false;
  }
}

// The Subject's text, without the "Re:" and "[PATCH v2 1/3]" before it.
void mark_subject(std::string_view line, std::size_t from, ProseRuns& prose) {
  for (;;) {
    from = std::min(line.find_first_not_of(" \t", from), line.size());
    const std::string_view rest = line.substr(from);
    if (starts_with_any_case(rest, "Re:") || starts_with_any_case(rest, "Fw:")) from += 3;
    else if (starts_with_any_case(rest, "Fwd:") || starts_with_any_case(rest, "AW:")) from += rest[1] == 'W' ? 3 : 4;
    else if (!rest.empty() && rest[0] == '[' && rest.find(']') != std::string_view::npos) from += rest.find(']') + 1;
    else break;
  }
  prose.add(u32(from), u32(line.size()));
}

void mark_body(MailState& s, std::string_view line, ProseRuns& prose);

void mark_header(MailState& s, std::string_view line, std::uint32_t number, ProseRuns& prose,
                 std::vector<FormatNotice>& notices) {
  if (trimmed_end(line).empty()) {
    s.in = s.part_text ? In::body : In::other_part;
    return;
  }
  if (is_blank(line[0])) {  // the header before goes on
    if (s.subject) prose.add(0, u32(line.size()));
    take_boundary(s, line);
    return;
  }
  const std::size_t name = header_name_end(line);
  if (name == std::string_view::npos && !is_mbox_from(line)) {
    // No header where one must be: what follows is the body.
    if (number == 1) notices.push_back({number, "no mail header on the first line: read as a message's body"});
    s.in = In::body;
    mark_body(s, line, prose);
    return;
  }
  s.subject = name == 7 && strncasecmp(line.data(), "Subject", 7) == 0;
  if (s.subject) mark_subject(line, name + 1, prose);
  take_boundary(s, line);
  take_part_header(s, line);  // a message of one part says what it is in its own headers
}

constexpr std::string_view SCISSORS = " ------------------------ >8 ------------------------";

// Whether the line is one of git's own that names the character its
// comments begin with, in that character: "# with '#' will be ignored",
// "; Please enter the commit message ...", the scissors line.
bool names_comment_char(std::string_view line) {
  constexpr std::string_view candidates = "#;@!$%^&|:";  // what core.commentChar=auto picks from
  if (line.empty() || candidates.find(line[0]) == std::string_view::npos) return false;
  const std::string_view rest = line.substr(1);
  return rest.find(std::string("with '") + line[0] + "' will be ignored") != std::string_view::npos ||
         starts_with(rest, " Please enter the commit message") || starts_with(rest, " Please enter a commit message") ||
         starts_with(rest, SCISSORS);
}

// Git's own lines in a commit message: its comments, and the scissors line
// below which nothing is the message.
bool is_git_line(MailState& s, std::string_view line) {
  if (names_comment_char(line)) s.comment = line[0];
  if (line.empty() || line[0] != s.comment) return false;
  if (starts_with(line.substr(1), SCISSORS)) s.in = In::below_scissors;
  return true;
}

void mark_body(MailState& s, std::string_view line, ProseRuns& prose) {
  const std::string_view t = trimmed_end(line);
  if (s.commit && is_git_line(s, line)) return;
  if (starts_with(line, "diff --git ") || (!s.commit && starts_with(line, "Index: "))) {
    s.in = In::patch;
    return;
  }
  if (!s.commit && (line == "-- " || t == "--")) {
    s.in = In::signature;
    return;
  }
  if (s.boundary[0] && t.size() >= 2 && starts_with(t, "--") && t.substr(2, std::strlen(s.boundary)) == s.boundary) {
    s.in = In::part_headers;
    s.part_text = true;
    return;
  }
  const std::size_t first = std::min(line.find_first_not_of(" \t"), line.size());
  if ((first < line.size() && line[first] == '>') || is_attribution(line) || is_trailer(line)) return;
  prose.add(0, u32(line.size()));
}

}  // namespace

void learn_comment_char(MailState& s, std::string_view text) {
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    if (names_comment_char(text.substr(from, end - from))) {
      s.comment = text[from];
      return;
    }
    from = end + 1;
  }
}

void start_mail(MailState& s, bool commit) {
  s = MailState{};
  s.commit = commit;
  s.in = commit ? In::body : In::headers;
}

void mark_mail(MailState& s, std::string_view line, std::uint32_t number, ProseRuns& prose,
               std::vector<FormatNotice>& notices) {
  ++s.lines;
  if (!s.commit && s.in != In::headers && is_mbox_from(line)) {  // the next message of a mailbox
    start_mail(s, false);
    s.lines = 2;
    return;
  }
  switch (s.in) {
    case In::headers: mark_header(s, line, number, prose, notices); break;
    case In::body: mark_body(s, line, prose); break;
    case In::part_headers:
      if (trimmed_end(line).empty()) s.in = s.part_text ? In::body : In::other_part;
      else take_part_header(s, line);
      break;
    case In::other_part:
      if (s.boundary[0] && starts_with(line, "--") && line.substr(2, std::strlen(s.boundary)) == s.boundary) {
        s.in = In::part_headers;
        s.part_text = true;
      }
      break;
    case In::signature:
    case In::patch:
    case In::below_scissors: break;
  }
}
