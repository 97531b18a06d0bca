// What the server writes by hand (a document's diagnostics, in bulk) reads
// as the JSON library writes it; and the URIs of files.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "lsp/diagnostics.h"
#include "lsp/json_text.h"
#include "lsp/uri.h"

using nlohmann::json;

namespace {

TEST(JsonText, StringsReadBackAsTheyWere) {
  struct Case {
    std::string bytes, read;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"a \"quoted\" \\ word", "a \"quoted\" \\ word"},
      {"tab\there\nline\r\x01", "tab\there\nline\r\x01"},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"cut \xC3", "cut \xEF\xBF\xBD"},  // a byte that begins no character: U+FFFD
      {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    std::string out;
    append_json_string(out, c.bytes);
    EXPECT_EQ(json::parse(out).get<std::string>(), c.read) << out;
  }
}

TEST(JsonText, TheDiagnosticsMessageAsTheLibraryWouldWriteIt) {
  OpenDocument doc;
  doc.uri = "file:///w/a \"b\".txt";
  doc.version = 7;
  set_text(doc.text, "caf\xC3\xA9 \xF0\x9F\x98\x80 wrld\r\nteh \"x\"\n");
  doc.unknowns = {{0, 11, 15}, {1, 0, 3}, {1, 4, 7}};
  for (PositionEncoding e : {PositionEncoding::utf8, PositionEncoding::utf16, PositionEncoding::utf32}) {
    const json m = json::parse(diagnostics_message(doc, e, Severity::warning));
    EXPECT_EQ(m["method"], "textDocument/publishDiagnostics");
    EXPECT_EQ(m["params"]["uri"], doc.uri);
    EXPECT_EQ(m["params"]["version"], 7);
    ASSERT_EQ(m["params"]["diagnostics"].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(m["params"]["diagnostics"][i], diagnostic_of(doc, doc.unknowns[i], e, Severity::warning));
  }
  EXPECT_EQ(diagnostic_of(doc, doc.unknowns[2], PositionEncoding::utf16, Severity::hint)["message"],
            "Unknown word: \"\"x\"\"");
}

TEST(JsonText, ATooLongWordIsQuotedCut) {
  OpenDocument doc;
  set_text(doc.text, std::string(150, 'q'));
  doc.unknowns = {{0, 0, 150}};
  EXPECT_EQ(diagnostic_of(doc, doc.unknowns[0], PositionEncoding::utf8, Severity::hint)["message"],
            "Unknown word: \"" + std::string(100, 'q') + "...\"");
}

TEST(Uris, PathsOfFiles) {
  struct Case {
    std::string uri, path;
  };
  const Case cases[] = {
      {"file:///home/a%20b/x.tex", "/home/a b/x.tex"},
      {"FILE://localhost/tmp/y.md", "/tmp/y.md"},
      {"file:///tmp/%C3%A9.txt?query#here", "/tmp/\xC3\xA9.txt"},
      {"file://elsewhere/tmp/z.txt", ""},
      {"untitled:Untitled-1", ""},
      {"file:///tmp/nul%00.txt", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(path_of_uri(c.uri), c.path) << c.uri;
  const std::string odd = "/tmp/a b/#1%/\xC3\xA9.txt";
  EXPECT_EQ(path_of_uri(uri_of_path(odd)), odd);
}

}  // namespace
