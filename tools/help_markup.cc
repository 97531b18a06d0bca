/*
 * Turns a source line into the bytes stored in the help file. The line is scanned from left to
 * right, and each position goes to a handler for braces or for plain characters, which appends to
 * out and moves i on. Handlers return an error text, empty on success, and the first error ends
 * the scan. MarkupState carries an open emphasis to the next line, so the lines of a topic must be
 * encoded in order with the same state.
 */
#include "tools/help_markup.h"

#include <cstdio>

#include "screen/help_file.h"
#include "platform/cp437.h"
#include "tools/help_utf8.h"

namespace {

std::string code_point(char32_t ch) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(ch));
  return buf;
}

// The codes that end a line or switch emphasis cannot stand for themselves.
bool reserved(int byte) { return byte == 0 || byte == 10 || byte == 13 || byte == HELP_EMPH1 || byte == HELP_EMPH2; }

std::string encode_char(const std::string& s, std::size_t& i, std::string& out) {
  char32_t ch = 0;
  if (!next_utf8(s, i, ch)) return "the text is not UTF-8";
  if (ch == '\t') return "a tab: indent with blanks";
  int byte = cp437_from_unicode(ch);
  if (byte < 0) return code_point(ch) + " has no code page 437 character";
  if (reserved(byte)) return code_point(ch) + " is a control code in the help file";
  out.push_back(static_cast<char>(byte));
  return "";
}

std::string open_brace(const std::string& s, std::size_t& i, int line_no, MarkupState& st, std::string& out) {
  char next = i + 1 < s.size() ? s[i + 1] : 0;
  if (next == '{') {
    out.push_back('{');
    i += 2;
    return "";
  }
  // The blank after the digit belongs to the opening mark and is skipped with it: "{1 x}" is
  // stored as marker, x, marker.
  if ((next != '1' && next != '2') || i + 2 >= s.size() || s[i + 2] != ' ')
    return "'{' begins {1 ...} or {2 ...}; write {{ for a brace";
  if (st.open) return "an emphasis inside an emphasis";
  st.open = next == '1' ? HELP_EMPH1 : HELP_EMPH2;
  st.opened_at = line_no;
  out.push_back(st.open);
  i += 3;
  return "";
}

std::string close_brace(const std::string& s, std::size_t& i, MarkupState& st, std::string& out) {
  // The double brace is tested first, also inside an emphasis: "{1 a}}" stores a literal brace and
  // leaves the emphasis open.
  if (i + 1 < s.size() && s[i + 1] == '}') {
    out.push_back('}');
    i += 2;
    return "";
  }
  if (!st.open) return "'}' with no emphasis open; write }} for a brace";
  out.push_back(st.open);
  st.open = 0;
  ++i;
  return "";
}

// Works on the stored bytes, so a marker added at a line end counts towards the length limit too.
std::string check_stored(const std::string& out) {
  int topic = 0, count = 0;
  if (parse_help_header(out, topic, count)) return "the line would be taken for a topic header";
  if (out.size() > HELP_MAX_LINE) return "the line is longer than 163 characters";
  if (help_line_width(out) > HELP_MAX_WIDTH) return "the line is wider than 74 columns";
  return "";
}

}  // namespace

std::string encode_help_line(const std::string& source, int line_no, MarkupState& state, std::string& out) {
  out.clear();
  if (state.open) out.push_back(state.open);
  std::string error;
  for (std::size_t i = 0; i < source.size() && error.empty();) {
    if (source[i] == '{') error = open_brace(source, i, line_no, state, out);
    else if (source[i] == '}') error = close_brace(source, i, state, out);
    else error = encode_char(source, i, out);
  }
  if (!error.empty()) {
    state.open = 0;  // one message per mistake, not one per following line
    return error;
  }
  if (state.open) out.push_back(state.open);
  // Emptying the line lets finish_topic() drop it when it ends a topic.
  if (out.size() == 2 && out[0] == out[1] && state.open) out.clear();  // a blank line inside an emphasis
  return check_stored(out);
}
