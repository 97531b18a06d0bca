// The commands of an unknown word, carried out by the server: the user
// dictionary kavlin and kavlist -a use, the file dictionary beside the
// document, the session; every open document the word is in is published
// again.
#include <fstream>

#include "lsp_fixture.h"

namespace {

struct Commands : LspServer {
  std::vector<json> run(const std::string& command, const std::string& uri, const std::string& word) {
    auto out = request(21, "workspace/executeCommand",
                       {{"command", command}, {"arguments", {{{"uri", uri}, {"word", word}}}}});
    EXPECT_TRUE(answer_to(out, 21).contains("result")) << answer_to(out, 21);
    return out;
  }
  std::string a, b;
  void SetUp() override {
    initialize();
    a = uri_in(dir, "a.txt");
    b = uri_in(dir, "b.md");
    open(a, "plaintext", "teh cat\nqzx\n");
    open(b, "markdown", "Teh end\n");
  }
};

// Each published document with its words: "URI: word word".
std::vector<std::string> published(const std::vector<json>& out) {
  std::vector<std::string> docs;
  for (const json& m : of_method(out, "textDocument/publishDiagnostics")) {
    std::string line = m["params"]["uri"].get<std::string>().substr(m["params"]["uri"].get<std::string>().rfind('/') + 1) + ":";
    for (const json& d : m["params"]["diagnostics"]) {
      const std::string message = d["message"];
      line += " " + message.substr(15, message.size() - 16);
    }
    docs.push_back(line);
  }
  return docs;
}

TEST_F(Commands, ToTheUserDictionary) {
  auto out = run("kavlin.addToUserDictionary", a, "teh");
  EXPECT_EQ(published(out), (std::vector<std::string>{"a.txt: qzx", "b.md: end"}));  // "Teh" is known too now
  EXPECT_EQ(read_file(dir.file("user.dic")), "teh\n");
}

TEST_F(Commands, TheUserDictionaryIsMergedOnSave) {
  write_file(dir.file("user.dic"), "kavlin\n");  // saved by another session meanwhile
  run("kavlin.addToUserDictionary", a, "qzx");
  EXPECT_EQ(read_file(dir.file("user.dic")), "kavlin\nqzx\n");
}

TEST_F(Commands, ToTheFileDictionaryBesideTheDocument) {
  auto out = run("kavlin.addToFileDictionary", a, "qzx");
  EXPECT_EQ(published(out), std::vector<std::string>{"a.txt: teh"});
  EXPECT_EQ(read_file(dir.file("a.dic")), "qzx\n");
  EXPECT_FALSE(std::ifstream(dir.file("user.dic")).good());
  // A document opened later beside it knows it, one elsewhere does not.
  EXPECT_TRUE(open(uri_in(dir, "a.tex"), "latex", "qzx")["diagnostics"].empty());
  EXPECT_EQ(open(uri_in(dir, "c.txt"), "plaintext", "qzx")["diagnostics"].size(), 1u);
}

TEST_F(Commands, AnExistingFileDictionaryIsRead) {
  write_file(dir.file("d.dic"), "wrld\n");
  EXPECT_EQ(placed(open(uri_in(dir, "d.txt"), "plaintext", "wrld qzx")), std::vector<std::string>{"0:5-8 Unknown word: \"qzx\""});
}

TEST_F(Commands, IgnoredForTheSession) {
  auto out = run("kavlin.ignoreWord", b, "Teh");
  EXPECT_EQ(published(out), std::vector<std::string>{"b.md: end"});  // "teh" of a.txt stays
  EXPECT_FALSE(std::ifstream(dir.file("user.dic")).good());
}

TEST_F(Commands, WordsNoDictionaryCanHold) {
  const std::string c = uri_in(dir, "c.txt");
  open(c, "plaintext", "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE cat");  // Cyrillic
  auto out = run("kavlin.addToUserDictionary", c, "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE");
  ASSERT_EQ(of_method(out, "window/showMessage").size(), 1u);
  EXPECT_NE(of_method(out, "window/showMessage")[0]["params"]["message"].get<std::string>().find("code page 437"), std::string::npos);
  out = run("kavlin.ignoreWord", c, "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE");
  EXPECT_EQ(published(out), std::vector<std::string>{"c.txt:"});
}

TEST_F(Commands, ABufferWithoutAFileHasNoFileDictionary) {
  open("untitled:1", "plaintext", "qzx");
  auto out = run("kavlin.addToFileDictionary", "untitled:1", "qzx");
  EXPECT_EQ(of_method(out, "window/showMessage").size(), 1u);
  EXPECT_TRUE(published(out).empty());
}

}  // namespace
