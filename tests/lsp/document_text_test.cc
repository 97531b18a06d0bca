// A buffer held as one string and its line starts, changed in place.
#include "lsp/document_text.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> lines_of(const DocumentText& t) {
  std::vector<std::string> out;
  for (std::uint32_t i = 0; i < line_count(t); ++i) out.emplace_back(line_of(t, i));
  return out;
}

DocumentText text(const std::string& bytes) {
  DocumentText t;
  set_text(t, bytes);
  return t;
}

TEST(DocumentText, LinesAndTheirEnds) {
  DocumentText t = text("one\r\ntwo\n\nlast");
  EXPECT_EQ(lines_of(t), (std::vector<std::string>{"one", "two", "", "last"}));
  EXPECT_EQ(line_end_of(t, 0), LineEnd::crlf);
  EXPECT_EQ(line_end_of(t, 1), LineEnd::lf);
  EXPECT_EQ(line_end_of(t, 3), LineEnd::none);
  EXPECT_EQ(lines_of(text("end\n")), (std::vector<std::string>{"end", ""}));
  EXPECT_EQ(lines_of(text("")), std::vector<std::string>{""});
}

TEST(DocumentText, PositionsClamped) {
  DocumentText t = text("ab\r\ncd\n");
  struct Case {
    std::uint64_t line, character;
    std::size_t offset;
  };
  for (const Case& c : {Case{0, 1, 1}, Case{0, 9, 2}, Case{1, 0, 4}, Case{1, 2, 6}, Case{2, 5, 7}, Case{40, 0, 7}})
    EXPECT_EQ(offset_of(t, PositionEncoding::utf16, c.line, c.character), c.offset) << c.line << ":" << c.character;
}

TEST(DocumentText, ChangesSpliceTheLines) {
  struct Case {
    std::string before;
    std::size_t from, to;
    std::string inserted, after;
    LineSplice splice;
  };
  const Case cases[] = {
      {"ab\ncd\nef", 4, 4, "X", "ab\ncXd\nef", {1, 1, 1}},
      {"ab\ncd\nef", 1, 4, "", "ad\nef", {0, 2, 1}},
      {"ab\ncd\nef", 3, 3, "new\n", "ab\nnew\ncd\nef", {1, 1, 2}},
      {"ab\ncd\nef", 2, 3, "", "abcd\nef", {0, 2, 1}},  // a line end taken out
      {"ab\r\ncd", 2, 2, "!", "ab!\r\ncd", {0, 1, 1}},
      {"ab", 5, 9, "c\nd", "abc\nd", {0, 1, 2}},  // past the end: at the end
  };
  for (const Case& c : cases) {
    DocumentText t = text(c.before);
    const LineSplice s = replace_bytes(t, c.from, c.to, c.inserted);
    EXPECT_EQ(t.bytes, c.after);
    EXPECT_EQ(t.starts, text(c.after).starts) << c.after;
    EXPECT_EQ((std::vector<std::uint32_t>{s.first, s.removed, s.added}),
              (std::vector<std::uint32_t>{c.splice.first, c.splice.removed, c.splice.added}))
        << c.before << " -> " << c.after;
  }
}

TEST(DocumentText, AWholeNewTextChangesOnlyWhatDiffers) {
  DocumentText t = text("one\ntwo\nthree\nfour\n");
  const LineSplice s = replace_all(t, "one\ntwo\nTHREE\nfour\n");
  EXPECT_EQ(t.bytes, "one\ntwo\nTHREE\nfour\n");
  EXPECT_EQ(s.first, 2u);
  EXPECT_EQ(s.removed, 1u);
  EXPECT_EQ(s.added, 1u);
  EXPECT_EQ(t.starts, text(t.bytes).starts);
  replace_all(t, "");
  EXPECT_EQ(lines_of(t), std::vector<std::string>{""});
}

TEST(DocumentText, EntriesPerLineFollowASplice) {
  std::vector<int> v{0, 1, 2, 3};
  splice_entries(v, LineSplice{1, 2, 3}, -1);
  EXPECT_EQ(v, (std::vector<int>{0, -1, -1, -1, 3}));
  splice_entries(v, LineSplice{0, 4, 1}, 7);
  EXPECT_EQ(v, (std::vector<int>{7, 3}));
}

}  // namespace
