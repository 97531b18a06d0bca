// Transcoding documents: the encoding decided once, the code page 437 text
// the scanner sees, and the way back for decided words.
#include "base/text_line.h"

#include "test_support.h"

namespace {

Encoding detect(const std::string& s, bool* ascii = nullptr) {
  return detect_encoding(reinterpret_cast<const unsigned char*>(s.data()), s.size(), ascii);
}

TEST(Encoding, DecidedOnTheBytes) {
  const std::pair<std::string, Encoding> cases[] = {
      {"", Encoding::utf8},                   // plain ASCII is both: letters typed go in as UTF-8
      {"plain text\n", Encoding::utf8},
      {"caf\xC3\xA9 na\xC3\xAFve", Encoding::utf8},
      {"caf\x82 na\x8Bve", Encoding::cp437},  // accented letters of the code page: invalid UTF-8
      {"\xEF\xBB\xBF" "caf\x82", Encoding::utf8},  // a byte order mark decides
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xE9", Encoding::utf8},  // four valid to one invalid: mostly UTF-8
      {"\xC3\xA9\xC3\xA9\xC3\xA9 \xE9", Encoding::cp437},
      {"\xDA\xC4\xC4\xC4\xBF", Encoding::cp437},  // box drawing holds a valid pair by chance
      {"\xC0\xAF \xE0\x80\xAF", Encoding::cp437},  // overlong forms are invalid
  };
  for (const auto& [bytes, e] : cases) EXPECT_EQ(detect(bytes), e) << escaped(bytes);
  bool ascii = false;
  detect(std::string(100, 'a') + "\xC3\xA9", &ascii);
  EXPECT_FALSE(ascii);
  detect(std::string(100, 'a'), &ascii);
  EXPECT_TRUE(ascii);
}

TEST(Encoding, Names) {
  Encoding e;
  for (const char* name : {"utf8", "UTF-8", "Utf8"}) EXPECT_TRUE(parse_encoding(name, e) && e == Encoding::utf8) << name;
  EXPECT_TRUE(parse_encoding("cp437", e) && e == Encoding::cp437);
  EXPECT_TRUE(parse_encoding("latin-1", e) && e == Encoding::latin1);
  for (const char* name : {"", "utf", "koi8-r", "utf8x"}) EXPECT_FALSE(parse_encoding(name, e)) << name;
}

// Each case: the document's bytes and the code page 437 text they show as.
TEST(TextLine, Utf8AsTheScannerSeesIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"caf\xC3\xA9 Schr\xC3\xB6" "dinger Zo\xC3\xAB Gr\xC3\xBC\xC3\x9F" "e", "caf\x82 Schr\x94" "dinger Zo\x89 Gr\x81\xE1" "e"},
      {"don\xE2\x80\x99t isn\xCA\xBCt", "don't isn't"},  // typographic apostrophes
      {"a\xE2\x80\x94" "b\xE2\x80\x93" "c\xE2\x80\xA6 \xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x98q\xE2\x80\x99 \xE2\x80\xA2 x\xC2\xA0y",
       "a\xC4" "b-c. \"q\" 'q' \xF9 x y"},
      {"\xC5\x92uvre \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xE6\x9D\xB1\xE4\xBA\xAC", "\x98uvre \x98\x98\x98\x98\x98\x98 \x98\x98"},
      {"\xC3\xBF", "\x98"},  // y diaeresis cannot be told from the stand-in
      // The Greek letters the code page has only as symbols are letters
      // without a form: "abcσ aα Σίμος" (but the micro sign stays a sign).
      {"abc\xCF\x83 a\xCE\xB1 \xCE\xA3\xCE\xAF\xCE\xBC\xCE\xBF\xCF\x82 \xC2\xB5m",
       "abc\x98 a\x98 \x98\x98\x98\x98\x98 \xE6m"},
      {"\xF0\x9F\x98\x80 \xE2\x82\xAC \xE2\x87\x92", "\xFE \xFE \xFE"},  // emoji, euro sign, arrow: one stand-in each
      {"e\xCC\x81 x\xCC\x81", "\x82 x\x98"},  // a decomposed accent joins its letter where the code page has both
      {"\xEF\xBB\xBFhy\xC2\xADphen", "hyphen"},  // BOM and soft hyphen take no place
      // Invalid bytes are one stand-in each and never swallow the next byte.
      {"a\xE2\x82" "b", "a\xFE\xFE" "b"},
      {"\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80", std::string(9, '\xFE')},
      {"ab\xC3", "ab\xFE"},
      {"caf\xE9 ok", "caf\xFE ok"},
  };
  for (const auto& [bytes, text] : cases) {
    TextLine line;
    decode_line(Encoding::utf8, bytes, line);
    EXPECT_EQ(escaped(line.text), escaped(text)) << escaped(bytes);
    EXPECT_EQ(raw_bytes(line), bytes);
    // Every byte belongs to one place: the characters' spans follow each other.
    std::string joined(raw_bytes(line).substr(0, raw_offset(line, 0)));  // what lies before the first character
    for (std::size_t i = 0; i < line.text.size(); ++i) joined += raw_span(line, i, 1);
    EXPECT_EQ(joined, bytes) << escaped(bytes);
  }
}

TEST(TextLine, PlainLinesAndOtherEncodings) {
  TextLine line;
  decode_line(Encoding::utf8, "plain", line);
  EXPECT_EQ(line.text, "plain");
  EXPECT_TRUE(line.raw.empty() && line.at.empty());
  decode_line(Encoding::cp437, "caf\x82", line);
  EXPECT_EQ(line.text, "caf\x82");
  EXPECT_TRUE(line.raw.empty());
  decode_line(Encoding::latin1, "caf\xE9 \xC0 \x85 x\xADy", line);
  EXPECT_EQ(escaped(line.text), escaped("caf\x82 \x98 \xFE xy"));
  EXPECT_EQ(raw_bytes(line), "caf\xE9 \xC0 \x85 x\xADy");
}

struct Replace {
  Encoding e;
  std::string bytes;
  std::size_t pos, len;
  std::string text;  // code page 437
  std::string out;   // the document's bytes afterwards
};

// Decided words go in in the document's encoding; what a word keeps of
// itself keeps its bytes.
TEST(TextLine, ReplacementsInTheDocumentsEncoding) {
  const Replace cases[] = {
      {Encoding::utf8, "a cafe b", 2, 4, "caf\x82", "a caf\xC3\xA9 b"},
      {Encoding::utf8, "a caf\xC3\xA9 b", 2, 4, "caf\x82s", "a caf\xC3\xA9s b"},
      {Encoding::utf8, "cafe\xCC\x81 x", 0, 4, "caf\x82QQ", "cafe\xCC\x81QQ x"},  // the decomposed form stays
      {Encoding::utf8, "\xC5\x92uvre x", 0, 5, "\x98uvreQQ", "\xC5\x92uvreQQ x"},  // a mark
      {Encoding::utf8, "\xC5\x92uvre x", 0, 5, "\x98uvres", "\xC5\x92uvres x"},
      {Encoding::utf8, "\xC5\x92vre x", 0, 4, "\x98uvre", "\xC5\x92uvre x"},  // an edit keeps the letter in turn
      {Encoding::utf8, "isn\xE2\x80\x99t x", 0, 5, "aren't", "aren\xE2\x80\x99t x"},
      {Encoding::utf8, "qz \xE2\x80\x94 y", 0, 2, "\x98", "\xC3\xBF \xE2\x80\x94 y"},  // a stand-in of its own: y diaeresis
      {Encoding::latin1, "caf\xE9 x", 0, 4, "caf\x82s", "caf\xE9s x"},
      {Encoding::latin1, "cafe x", 0, 4, "na\x8Bve", "na\xEFve x"},
      {Encoding::cp437, "cafe x", 0, 4, "caf\x82", "caf\x82 x"},
      // The bytes on either side of a word never join into one character
      // where the word went, nor does the line's text change outside it:
      // the positions kept for the line (and an undo's) stay true.
      {Encoding::utf8, "\xF1\xA5\xA5t\xDF\xA5\xA5", 3, 2, "", "\xF1\xA5\xA5\xA5"},
      {Encoding::utf8, "\xE2\x82qq\xAC", 2, 2, "", "\xE2\x82\xAC"},
  };
  for (const Replace& c : cases) {
    TextLine line;
    decode_line(c.e, c.bytes, line);
    std::string word = line.text.substr(c.pos, c.len);
    std::string word_raw(raw_span(line, c.pos, c.len));
    std::string want_text = line.text;
    want_text.replace(c.pos, c.len, c.text);
    replace_text(c.e, line, c.pos, c.len, c.text, word, word_raw);
    EXPECT_EQ(escaped(std::string(raw_bytes(line))), escaped(c.out)) << escaped(c.bytes);
    EXPECT_EQ(escaped(line.text), escaped(want_text)) << escaped(c.bytes);
    // Putting the word back gives the line's bytes back.
    replace_text(c.e, line, c.pos, c.text.size(), word, word, word_raw);
    EXPECT_EQ(escaped(std::string(raw_bytes(line))), escaped(c.bytes));
  }
}

}  // namespace

namespace {

// Tallied block by block, the bytes decide as they do whole, wherever the
// blocks end: inside a sequence, on an invalid byte, inside the byte order
// mark, one byte at a time.
TEST(Encoding, DecidedBlockByBlockAsOnTheWhole) {
  const std::string samples[] = {
      "caf\xC3\xA9 \xE2\x80\x99 \xF0\x9F\x98\x80 \xE9 \xC3\xA9\xC3\xA9\xC3\xA9",
      "\xEF\xBB\xBF" "caf\x82",
      "\xC3\xA9\xC3\xA9\xC3\xA9 \xE9",
      "\xDA\xC4\xC4\xC4\xBF\xC3",  // a cut sequence at the very end is invalid
      "ab",
      "",
  };
  for (const std::string& s : samples) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
    bool whole_ascii = false;
    const Encoding whole = detect_encoding(bytes, s.size(), &whole_ascii);
    for (std::size_t block = 1; block <= 9; ++block) {
      EncodingTally t;
      std::string pending;
      for (std::size_t at = 0;;) {
        std::size_t n = std::min(block, s.size() - at);
        pending.append(s, at, n);
        at += n;
        const bool last = at == s.size();
        std::size_t taken = tally_encoding(t, reinterpret_cast<const unsigned char*>(pending.data()), pending.size(), last);
        if (last) break;
        ASSERT_LE(pending.size() - taken, 3u);
        pending.erase(0, taken);
      }
      bool ascii = !whole_ascii;
      EXPECT_EQ(decide_encoding(t, &ascii), whole) << escaped(s) << " in blocks of " << block;
      EXPECT_EQ(ascii, whole_ascii) << escaped(s) << " in blocks of " << block;
    }
  }
}

}  // namespace
