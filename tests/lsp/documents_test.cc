// Documents as the client opens and edits them: a diagnostic for each
// unknown word at its place in the agreed encoding, and edits of either
// kind of sync.
#include "lsp_fixture.h"

#include "lsp/framing.h"

namespace {

// "café 😀 wrld": the word after two characters of more than one byte.
const std::string LINE = "caf\xC3\xA9 \xF0\x9F\x98\x80 wrld";

TEST_F(LspServer, EachUnknownWordAtItsPlaceInEachEncoding) {
  struct Case {
    std::string encoding;
    std::string place;
  };
  for (const Case& c : {Case{"utf-16", "1:8-12"}, Case{"utf-8", "1:11-15"}, Case{"utf-32", "1:7-11"}}) {
    restart();
    initialize({{"general", {{"positionEncodings", {c.encoding}}}}});
    json d = open("file:///w/a.txt", "plaintext", "the cat\n" + LINE + "\n");
    EXPECT_EQ(placed(d), std::vector<std::string>{c.place + " Unknown word: \"wrld\""}) << c.encoding;
  }
}

TEST_F(LspServer, WhatADiagnosticSays) {
  initialize();
  json d = open("file:///w/b.txt", "plaintext", "teh cat");
  EXPECT_EQ(d["uri"], "file:///w/b.txt");
  EXPECT_EQ(d["version"], 1);
  ASSERT_EQ(d["diagnostics"].size(), 1u);
  const json& one = d["diagnostics"][0];
  EXPECT_EQ(one["severity"], 3);
  EXPECT_EQ(one["source"], "kavlin");
  EXPECT_EQ(one["code"], "unknown-word");
  EXPECT_EQ(one["message"], "Unknown word: \"teh\"");
}

TEST_F(LspServer, FormatByLanguageThenByName) {
  struct Case {
    std::string language, name, text;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"plaintext", "x.tex", "$qzx$ wrld", {"0:1-4 Unknown word: \"qzx\"", "0:6-10 Unknown word: \"wrld\""}},
      {"latex", "x.txt", "$qzx$ \\cite{qzx} wrld", {"0:17-21 Unknown word: \"wrld\""}},
      {"tex", "x", "% qzx\nwrld", {"1:0-4 Unknown word: \"wrld\""}},
      {"markdown", "x.txt", "`qzx` wrld", {"0:6-10 Unknown word: \"wrld\""}},
      {"text", "notes.md", "`qzx` wrld", {"0:6-10 Unknown word: \"wrld\""}},  // Emacs without markdown-mode
      {"html", "x.txt", "<b title=\"wrld\">qzx</b><!-- qzx -->", {"0:10-14 Unknown word: \"wrld\"", "0:16-19 Unknown word: \"qzx\""}},
      {"xml", "x.txt", "<a><![CDATA[qzx]]>wrld</a>", {"0:18-22 Unknown word: \"wrld\""}},
      {"cobol", "x.html", "<!-- qzx --> wrld", {"0:13-17 Unknown word: \"wrld\""}},
      {"cobol", "x.unknown", "<!-- qzx -->", {"0:5-8 Unknown word: \"qzx\""}},
      // Code: a name of its code is known in its comments, wherever it stands.
      {"rust", "x.txt", "// qzx wrld\nlet qzx = \"wrld\";", {"0:7-11 Unknown word: \"wrld\"", "1:11-15 Unknown word: \"wrld\""}},
      {"text", "run", "#!/bin/sh\nqzx # wrld", {"1:6-10 Unknown word: \"wrld\""}},
  };
  initialize();
  for (const Case& c : cases)
    EXPECT_EQ(placed(open("file:///w/" + c.name, c.language, c.text)), c.words) << c.language << " " << c.name;
}

TEST_F(LspServer, IncrementalEdits) {
  initialize();
  const std::string uri = "file:///w/c.txt";
  open(uri, "plaintext", "the cat\nwrld on teh mat\n");
  auto range = [](int l0, int c0, int l1, int c1) {
    return json{{"start", {{"line", l0}, {"character", c0}}}, {"end", {{"line", l1}, {"character", c1}}}};
  };
  // A new first line moves both words down; the fix of one takes it away.
  auto out = change(uri, 2, {{{"range", range(0, 0, 0, 0)}, {"text", "qzx\n"}}, {{"range", range(2, 0, 2, 4)}, {"text", "world"}}});
  auto published = of_method(out, "textDocument/publishDiagnostics");
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0]["params"]["version"], 2);
  EXPECT_EQ(placed(published[0]["params"]),
            (std::vector<std::string>{"0:0-3 Unknown word: \"qzx\"", "2:9-12 Unknown word: \"teh\""}));
  // Past the end of a line, or of the document: at its end.
  out = change(uri, 3, {{{"range", range(0, 50, 0, 99)}, {"text", "zz"}}, {{"range", range(40, 0, 40, 0)}, {"text", "end wrd"}}});
  EXPECT_EQ(placed(of_method(out, "textDocument/publishDiagnostics")[0]["params"]),
            (std::vector<std::string>{"0:0-5 Unknown word: \"qzxzz\"", "2:9-12 Unknown word: \"teh\"", "3:0-3 Unknown word: \"end\"",
                                      "3:4-7 Unknown word: \"wrd\""}));
}

TEST_F(LspServer, FullTextEdits) {
  initialize();
  const std::string uri = "file:///w/d.txt";
  open(uri, "plaintext", "teh cat\r\nsat");
  auto out = change(uri, 2, {{{"text", "the cat\r\nsat wrld"}}});
  EXPECT_EQ(placed(of_method(out, "textDocument/publishDiagnostics")[0]["params"]),
            std::vector<std::string>{"1:4-8 Unknown word: \"wrld\""});
}

TEST_F(LspServer, ClosingClearsTheDiagnostics) {
  initialize();
  open("file:///w/e.txt", "plaintext", "teh");
  auto out = notify("textDocument/didClose", {{"textDocument", {{"uri", "file:///w/e.txt"}}}});
  ASSERT_EQ(of_method(out, "textDocument/publishDiagnostics").size(), 1u);
  EXPECT_TRUE(of_method(out, "textDocument/publishDiagnostics")[0]["params"]["diagnostics"].empty());
  EXPECT_TRUE(change("file:///w/e.txt", 2, {{{"text", "x"}}}).size() <= 1u);  // not open: said in the log only
}

TEST_F(LspServer, ABurstOfEditsIsPublishedOnce) {
  initialize();
  const std::string uri = "file:///w/f.txt";
  open(uri, "plaintext", "cat");
  std::string bytes;
  for (int v = 2; v < 6; ++v)
    bytes += framed(json({{"jsonrpc", "2.0"},
                          {"method", "textDocument/didChange"},
                          {"params", {{"textDocument", {{"uri", uri}, {"version", v}}}, {"contentChanges", {{{"text", "qzx" + std::to_string(v)}}}}}}})
                        .dump());
  auto out = send_bytes(bytes);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]["params"]["version"], 5);
}

}  // namespace
