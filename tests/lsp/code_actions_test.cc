// The code actions of an unknown word: its likeliest replacements as edits,
// the best one preferred, then the commands that add or ignore it.
#include "lsp_fixture.h"

namespace {

json point(int line, int character) { return {{"line", line}, {"character", character}}; }

struct Actions : LspServer {
  const json literals = {{"textDocument", {{"codeAction", {{"codeActionLiteralSupport", json::object()}}}}}};
  json actions(const std::string& uri, json from, json to, json context = {{"diagnostics", json::array()}}) {
    auto out = request(11, "textDocument/codeAction",
                       {{"textDocument", {{"uri", uri}}}, {"range", {{"start", from}, {"end", to}}}, {"context", context}});
    return answer_to(out, 11)["result"];
  }
};

std::vector<std::string> titles(const json& actions) {
  std::vector<std::string> out;
  for (const json& a : actions) out.push_back(a["title"]);
  return out;
}

TEST_F(Actions, ReplacementsFirstThenTheWordsCommands) {
  initialize(literals);
  const std::string uri = uri_in(dir, "notes.txt");
  open(uri, "plaintext", "the cat\nsat teh mat\n");
  json a = actions(uri, point(1, 5), point(1, 5));  // the cursor inside the word
  EXPECT_EQ(titles(a), (std::vector<std::string>{"Replace with \"the\"", "Replace with \"tea\"", "Replace with \"ten\"",
                                                 "Add \"teh\" to the user dictionary", "Add \"teh\" to this document's dictionary",
                                                 "Ignore \"teh\" in this session"}));
  EXPECT_EQ(a[0]["isPreferred"], true);
  EXPECT_EQ(a[1]["isPreferred"], false);
  for (const json& action : a) EXPECT_EQ(action["kind"], "quickfix");
  const json edit = a[0]["edit"]["changes"][uri][0];
  EXPECT_EQ(edit["newText"], "the");
  EXPECT_EQ(edit["range"], json({{"start", point(1, 4)}, {"end", point(1, 7)}}));
  EXPECT_EQ(a[0]["diagnostics"][0]["message"], "Unknown word: \"teh\"");
  EXPECT_EQ(a[3]["command"]["command"], "kavlin.addToUserDictionary");
  EXPECT_EQ(a[3]["command"]["arguments"], json({{{"uri", uri}, {"word", "teh"}}}));
  EXPECT_EQ(a[4]["command"]["command"], "kavlin.addToFileDictionary");
  EXPECT_EQ(a[5]["command"]["command"], "kavlin.ignoreWord");
}

TEST_F(Actions, WhichWordsARangeTouches) {
  initialize(literals);
  const std::string uri = "untitled:Untitled-1";  // no file: no file dictionary
  open(uri, "plaintext", "teh cat wrld\nqzx");
  struct Case {
    json from, to;
    std::size_t actions;
  };
  const Case cases[] = {
      {point(0, 3), point(0, 3), 5},   // at a word's end
      {point(0, 5), point(0, 6), 0},   // inside a known one
      {point(0, 0), point(1, 1), 11},  // three words: 3, 1 and 1 replacements, 2 commands each
      {point(1, 9), point(0, 9), 6},   // backwards: wrld and qzx
  };
  for (const Case& c : cases) EXPECT_EQ(actions(uri, c.from, c.to).size(), c.actions) << c.from << c.to;
  EXPECT_EQ(titles(actions(uri, point(0, 0), point(0, 0)))[3], "Add \"teh\" to the user dictionary");
}

TEST_F(Actions, OnlyQuickFixesAreOffered) {
  initialize(literals);
  open("file:///w/g.txt", "plaintext", "teh");
  EXPECT_TRUE(actions("file:///w/g.txt", point(0, 0), point(0, 0), {{"diagnostics", json::array()}, {"only", {"refactor"}}}).empty());
  EXPECT_FALSE(actions("file:///w/g.txt", point(0, 0), point(0, 0), {{"diagnostics", json::array()}, {"only", {"quickfix"}}}).empty());
}

TEST_F(Actions, ClientsWithoutCodeActionLiteralsGetCommands) {
  initialize();
  open("file:///w/h.txt", "plaintext", "teh");
  json a = actions("file:///w/h.txt", point(0, 1), point(0, 1));
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0]["command"], "kavlin.addToUserDictionary");
  EXPECT_FALSE(a[0].contains("kind"));
}

TEST_F(Actions, AReplacementWrittenAsTheDocumentWritesIt) {
  initialize(literals);
  // In HTML a word keeps its character references: caf&eacute; is café.
  open("file:///w/i.html", "html", "<p>Teh caf&eacute; is wrld</p>");
  json a = actions("file:///w/i.html", point(0, 4), point(0, 4));
  EXPECT_EQ(titles(a)[0], "Replace with \"The\"");
  json w = actions("file:///w/i.html", point(0, 24), point(0, 24));
  EXPECT_EQ(w[0]["edit"]["changes"]["file:///w/i.html"][0]["range"], json({{"start", point(0, 22)}, {"end", point(0, 26)}}));
}

}  // namespace
