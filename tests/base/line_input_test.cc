#include "base/line_input.h"

#include "test_support.h"

namespace {

std::string end_name(LineEnd e) {
  switch (e) {
    case LineEnd::lf: return "LF";
    case LineEnd::crlf: return "CRLF";
    case LineEnd::none: return "EOF";
  }
  return "?";
}

// Each line as its length (or text when short) and how it ends.
std::vector<std::string> lines(const std::string& bytes) {
  TempDir dir;
  write_file(dir.file("in"), bytes);
  auto in = std::make_unique<LineInput>();
  EXPECT_TRUE(open_line_input(*in, dir.file("in").c_str()));
  std::vector<std::string> out;
  TextLine line;
  while (read_line(*in, line)) {
    const std::string& t = line.text;
    out.push_back((t.size() <= 10 ? t : std::to_string(t.size())) + " " + end_name(line.end));
  }
  close_line_input(*in);
  return out;
}

TEST(LineInput, LinesAndTheirEnds) {
  using V = std::vector<std::string>;
  const std::pair<std::string, V> cases[] = {
      {"", {}},
      {"a\nb\r\nc", {"a LF", "b CRLF", "c EOF"}},
      {"\n\r\n", {" LF", " CRLF"}},
      {"a\rb\n", {"a\rb LF"}},  // a lone carriage return stays in the line
      {"x\r", {"x\r EOF"}},
      {std::string(513, 'a') + "\r\n", {"513 CRLF"}},
      {std::string(514, 'a') + "\n", {"514 LF"}},
      {std::string(1100, 'a'), {"1100 EOF"}},
      {std::string(513, 'a') + "\r" + "b\n", {"515 LF"}},
      // Lines longer than the read buffer, a carriage return at its edge.
      {std::string(65535, 'a') + "\r\n" + "b", {"65535 CRLF", "b EOF"}},
      {std::string(200000, 'a') + "\n\n", {"200000 LF", " LF"}},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(lines(bytes), expected) << bytes.size() << " bytes";
}

TEST(LineInput, ManyLinesAcrossTheBuffer) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
  auto p = lines(bytes);
  ASSERT_EQ(p.size(), 20000u);
  EXPECT_EQ(p[12345], "line 12345 CRLF");
}

}  // namespace

namespace {

// Lines looked at ahead are still read in turn, and the rest of the input
// after them is as it was.
TEST(LineInput, PeekedLinesAreTakenInTurn) {
  TempDir dir;
  std::string second(70000, 'b');
  write_file(dir.file("in"), "one\n" + second + "\r\nthree\nrest\r\n");
  auto in = std::make_unique<LineInput>();
  ASSERT_TRUE(open_line_input(*in, dir.file("in").c_str()));
  TextLine line;
  ASSERT_TRUE(read_line(*in, line));
  std::vector<std::string> ahead;
  peek_lines(*in, 2, ahead);
  EXPECT_EQ(ahead, (std::vector<std::string>{second, "three"}));
  ahead.clear();
  peek_lines(*in, 1, ahead);
  EXPECT_EQ(ahead, std::vector<std::string>{second});
  ASSERT_TRUE(read_line(*in, line));
  EXPECT_EQ(line.text, second);
  EXPECT_EQ(line.end, LineEnd::crlf);
  ASSERT_TRUE(read_line(*in, line));
  EXPECT_EQ(line.text, "three");
  char rest[16];
  EXPECT_EQ(std::string(rest, read_rest(*in, rest, sizeof rest)), "rest\r\n");
  close_line_input(*in);
}

}  // namespace

namespace {

// A file is decided on all of it, read a buffer at a time: a sequence
// across the buffer's end counts once, as valid, and an invalid byte far
// into the file still counts.
TEST(LineInput, AFileIsDecidedOnAllOfItsBytes) {
  TempDir dir;
  auto decided = [&](const std::string& bytes) {
    write_file(dir.file("in"), bytes);
    auto in = std::make_unique<LineInput>();
    EXPECT_TRUE(open_line_input(*in, dir.file("in").c_str()));
    Encoding e = in->encoding;
    bool plain = in->plain;
    close_line_input(*in);
    return std::make_pair(e, plain);
  };
  const std::size_t buffer = sizeof(LineInput::buf);
  for (std::size_t back = 1; back <= 3; ++back) {
    std::string s(buffer - back, 'a');
    s += "\xE2\x80\x99";  // across the buffer's end
    EXPECT_EQ(decided(s), std::make_pair(Encoding::utf8, false)) << back;
    // Four valid sequences to one invalid byte is UTF-8, three is not: the
    // one across the end counts as one valid sequence.
    EXPECT_EQ(decided(s + "\xC3\xA9\xC3\xA9\xC3\xA9\xE9"), std::make_pair(Encoding::utf8, false)) << back;
    EXPECT_EQ(decided(s + "\xC3\xA9\xC3\xA9\xE9"), std::make_pair(Encoding::cp437, false)) << back;
    EXPECT_EQ(decided(s + std::string(3 * buffer, 'b') + "\x82\x82"), std::make_pair(Encoding::cp437, false)) << back;
  }
  EXPECT_EQ(decided(std::string(3 * buffer, 'a')), std::make_pair(Encoding::utf8, true));
}

}  // namespace
