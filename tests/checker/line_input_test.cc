/*
 * Tests how next_piece cuts a file into pieces of at most 513 characters and reports how each one
 * ended. pieces() reads a temporary file to its end and turns every piece into a short string, so
 * the tests compare plain lists. Only the last piece of an overlong line carries its real end.
 */
#include "checker/line_input.h"

#include "test_support.h"

namespace {

std::string end_name(LineEnd e) {
  switch (e) {
    case LineEnd::lf: return "LF";
    case LineEnd::crlf: return "CRLF";
    case LineEnd::none: return "EOF";
    default: return "+";
  }
}

// Each piece as its length (or text when short) and how it ends.
std::vector<std::string> pieces(const std::string& bytes) {
  TempDir dir;
  write_file(dir.file("in"), bytes);
  auto in = std::make_unique<LineInput>();
  EXPECT_TRUE(open_line_input(*in, dir.file("in").c_str()));
  std::vector<std::string> out;
  char text[MAX_LINE + 1];
  int len;
  LineEnd end;
  while (next_piece(*in, text, len, end)) {
    // Holds only if the text is NUL-terminated at len, hence the extra char in the buffer.
    EXPECT_EQ(static_cast<int>(std::strlen(text)), len);
    std::string shown = len <= 10 ? std::string(text, len) : std::to_string(len);
    out.push_back(shown + " " + end_name(end));
  }
  close_line_input(*in);
  return out;
}

TEST(LineInput, LinesAndTheirEnds) {
  using V = std::vector<std::string>;
  // The limit leaves out the line end: 513 characters plus CRLF are one piece, 514 give 513 and 1.
  // Empty input gives no piece at all.
  const std::pair<std::string, V> cases[] = {
      {"", {}},
      {"a\nb\r\nc", {"a LF", "b CRLF", "c EOF"}},
      {"\n\r\n", {" LF", " CRLF"}},
      {"a\rb\n", {"a\rb LF"}},  // a lone carriage return stays in the line
      {"x\r", {"x\r EOF"}},
      {std::string(513, 'a') + "\r\n", {"513 CRLF"}},
      {std::string(513, 'a') + "\n", {"513 LF"}},
      {std::string(514, 'a') + "\n", {"513 +", "a LF"}},
      {std::string(1100, 'a'), {"513 +", "513 +", "74 EOF"}},
      {std::string(513, 'a') + "\r" + "b\n", {"513 +", "\rb LF"}},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(pieces(bytes), expected) << bytes.size() << " bytes";
}

TEST(LineInput, ManyLinesAcrossTheBuffer) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
  auto p = pieces(bytes);
  ASSERT_EQ(p.size(), 20000u);
  // 12345 is odd, so this line was written with CRLF.
  EXPECT_EQ(p[12345], "line 12345 CRLF");
}

}  // namespace
