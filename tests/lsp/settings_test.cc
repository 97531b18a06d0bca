// Settings under "kavlin", from initialization options and from the
// client's configuration, applied to the open documents at once.
#include "lsp_fixture.h"

#include "lsp/settings.h"

namespace {

std::vector<json> diagnostics_of(const std::vector<json>& out) { return of_method(out, "textDocument/publishDiagnostics"); }

TEST(Settings, ReadWithWhatIsWrongSaid) {
  LspSettings s;
  std::string problems;
  read_settings(json::parse(R"({"dictionary":"british","userDictionary":"/tmp/u.dic","minWordLength":4,
                                "latex":{"skipMath":false,"skipComments":true},"severity":"hint"})"),
                s, problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(s.dictionary, "british");
  EXPECT_EQ(s.user_dictionary, "/tmp/u.dic");
  EXPECT_EQ(s.min_word_length, 4);
  EXPECT_EQ(s.skip_math, false);
  EXPECT_EQ(s.skip_comments, true);
  EXPECT_EQ(s.severity, Severity::hint);
  read_settings(json::parse(R"({"minWordLength":12,"severity":"loud","latex":{"skipMath":"yes"},"dictionary":3})"), s, problems);
  EXPECT_EQ(problems,
            "kavlin.dictionary is not a string; kavlin.minWordLength is not a whole number from 2 to 9; kavlin.severity is "
            "not error, warning, information or hint; kavlin.latex.skipMath is not true or false");
  EXPECT_EQ(s.min_word_length, 4);  // what was wrong changed nothing
}

TEST(Settings, TheSectionWhereverItStands) {
  const json nested = json::parse(R"({"kavlin":{"severity":"error"}})");
  const json flat = json::parse(R"({"severity":"error"})");
  EXPECT_EQ(*kavlin_section(nested), flat);
  EXPECT_EQ(*kavlin_section(flat), flat);
  EXPECT_EQ(kavlin_section(json("x")), nullptr);
}

TEST_F(LspServer, InitializationOptions) {
  initialize(json::object(), {{"kavlin", {{"severity", "error"}, {"minWordLength", 4}}}});
  json d = open("file:///w/a.txt", "plaintext", "teh qzxv");
  ASSERT_EQ(d["diagnostics"].size(), 1u);  // teh is too short to check now
  EXPECT_EQ(d["diagnostics"][0]["severity"], 1);
}

TEST_F(LspServer, AChangedConfigurationAppliesToOpenDocuments) {
  initialize();
  open("file:///w/a.tex", "latex", "$qzx$ teh % wrld");
  auto out = notify("workspace/didChangeConfiguration", {{"settings", {{"kavlin", {{"severity", "warning"}}}}}});
  ASSERT_EQ(diagnostics_of(out).size(), 1u);
  EXPECT_EQ(diagnostics_of(out)[0]["params"]["diagnostics"][0]["severity"], 2);
  out = notify("workspace/didChangeConfiguration",
               {{"settings", {{"kavlin", {{"latex", {{"skipMath", false}, {"skipComments", false}}}}}}}});
  EXPECT_EQ(placed(diagnostics_of(out)[0]["params"]),
            (std::vector<std::string>{"0:1-4 Unknown word: \"qzx\"", "0:6-9 Unknown word: \"teh\"", "0:12-16 Unknown word: \"wrld\""}));
  out = notify("workspace/didChangeConfiguration", {{"settings", {{"kavlin", {{"minWordLength", 12}}}}}});
  EXPECT_EQ(of_method(out, "window/showMessage").size(), 1u);
}

TEST_F(LspServer, TheConfigurationIsAskedForWhereTheClientAnswers) {
  json result = initialize({{"workspace", {{"configuration", true}}}});
  ASSERT_FALSE(result.is_null());
  // initialized brought the request; the fixture's initialize read past it.
  restart();
  answer_to(request(0, "initialize", {{"capabilities", {{"workspace", {{"configuration", true}}}}}}), 0);
  auto out = notify("initialized");
  ASSERT_EQ(of_method(out, "workspace/configuration").size(), 1u);
  const json asked = of_method(out, "workspace/configuration")[0];
  EXPECT_EQ(asked["params"]["items"], json::parse(R"([{"section":"kavlin"}])"));
  open("file:///w/a.txt", "plaintext", "teh qzxv");
  out = send({{"jsonrpc", "2.0"}, {"id", asked["id"]}, {"result", {{{"minWordLength", 4}}}}});
  EXPECT_EQ(placed(diagnostics_of(out)[0]["params"]), std::vector<std::string>{"0:4-8 Unknown word: \"qzxv\""});
  // A change without settings is a sign to ask again.
  out = notify("workspace/didChangeConfiguration", {{"settings", nullptr}});
  EXPECT_EQ(of_method(out, "workspace/configuration").size(), 1u);
}

TEST_F(LspServer, DictionariesNamedAnew) {
  TempDir home;
  ScopedEnv kavlin_dir("KAVLIN_DIR", home.path.c_str());
  initialize();
  open("file:///w/a.txt", "plaintext", "the colour");
  auto out = notify("workspace/didChangeConfiguration", {{"settings", {{"kavlin", {{"dictionary", "british"}}}}}});
  EXPECT_TRUE(diagnostics_of(out).at(0)["params"]["diagnostics"].empty());  // the bundled British dictionary
  out = notify("workspace/didChangeConfiguration", {{"settings", {{"kavlin", {{"dictionary", "nosuch.dic"}}}}}});
  ASSERT_EQ(of_method(out, "window/showMessage").size(), 1u);
  EXPECT_EQ(of_method(out, "window/showMessage")[0]["params"]["type"], 1);
  EXPECT_NE(of_method(out, "window/showMessage")[0]["params"]["message"].get<std::string>().find("nosuch.dic"), std::string::npos);
  EXPECT_TRUE(diagnostics_of(out).empty());  // the British one stays
  EXPECT_EQ(open("file:///w/b.txt", "plaintext", "colour qzx")["diagnostics"].size(), 1u);
}

// The loaders hand their fault back: no exit is met, none need be caught.
TEST(CheckingSession, AMissingDictionaryComesBackAsAFault) {
  TempDir home;
  ScopedEnv kavlin_dir("KAVLIN_DIR", home.path.c_str());
  CheckingSession c;
  std::string said;
  const std::string message = message_of(open_checking_session(c, "nosuch.dic", "", said));
  EXPECT_TRUE(message.starts_with("Can't open \"") && message.ends_with("nosuch.dic\".")) << message;
}

}  // namespace
