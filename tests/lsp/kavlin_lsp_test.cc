// kavlin-lsp as editors start it: its options, a whole session on standard
// input and output with its exit status, and dictionaries that cannot be
// read at start and later.
#include <nlohmann/json.hpp>

#include "lsp/framing.h"
#include "run_program.h"
#include "test_support.h"

using nlohmann::json;

namespace {

std::string message(const json& m) { return framed(m.dump()); }
std::string request(int id, const std::string& method, json params = json::object()) {
  return message({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
}
std::string notification(const std::string& method, json params = json::object()) {
  return message({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

std::vector<json> messages_of(const std::string& out) {
  FrameReader r;
  feed(r, out);
  std::vector<json> all;
  for (Frame f = next_frame(r); f.status == FrameStatus::message; f = next_frame(r)) all.push_back(json::parse(f.body));
  return all;
}

struct KavlinLsp : testing::Test {
  TempDir dir;
  RunResult run(const std::string& input, std::vector<std::string> args = {}) {
    return run_program(KAVLIN_LSP_BIN, args, dir.path, input);
  }
};

TEST_F(KavlinLsp, Options) {
  auto v = run("", {"--version"});
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out, "kavlin-lsp (kavlin) 0.1.0\n");
  auto h = run("", {"--help"});
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.out.rfind("Usage: kavlin-lsp [--stdio]", 0), 0u) << h.out;
  auto wrong = run("", {"-x"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("unknown option \"-x\"\nUsage:"), std::string::npos) << wrong.err;
}

TEST_F(KavlinLsp, TheExitStatusSaysHowTheSessionEnded) {
  struct Case {
    std::string input;
    int status;
    std::size_t answers;
  };
  const std::string start = request(1, "initialize", {{"capabilities", json::object()}}) + notification("initialized");
  const Case cases[] = {
      {start + request(2, "shutdown") + notification("exit") + request(3, "shutdown"), 0, 2},  // nothing after exit
      {start + notification("exit"), 1, 1},
      {start + request(2, "shutdown"), 0, 2},  // the input ends after shutdown
      {start, 1, 1},
      {"", 1, 0},
  };
  for (const Case& c : cases) {
    auto r = run(c.input, {"--stdio"});
    EXPECT_EQ(r.status, c.status) << c.input;
    EXPECT_EQ(messages_of(r.out).size(), c.answers) << r.out;
  }
}

TEST_F(KavlinLsp, ADocumentChecked) {
  const std::string text = "The qzxv fox is in teh box.\n";
  auto r = run(request(1, "initialize", {{"capabilities", json::object()}}) + notification("initialized") +
               notification("textDocument/didOpen",
                            {{"textDocument", {{"uri", "file:///tmp/x.txt"}, {"languageId", "plaintext"}, {"version", 1}, {"text", text}}}}) +
               request(2, "shutdown") + notification("exit"));
  EXPECT_EQ(r.status, 0) << r.err;
  auto all = messages_of(r.out);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1]["method"], "textDocument/publishDiagnostics");
  ASSERT_EQ(all[1]["params"]["diagnostics"].size(), 2u);
  EXPECT_EQ(all[1]["params"]["diagnostics"][0]["message"], "Unknown word: \"qzxv\"");
  EXPECT_EQ(all[1]["params"]["diagnostics"][1]["message"], "Unknown word: \"teh\"");
}

TEST_F(KavlinLsp, ADamagedDictionaryAtStartEndsIt) {
  write_file(dir.file(".kavlin.dic"), "good\nb@d\n");
  ScopedEnv kavlin_dir("KAVLIN_DIR", dir.path.c_str());
  auto r = run(request(1, "initialize", {{"capabilities", json::object()}}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(".kavlin.dic"), std::string::npos) << r.err;
}

TEST_F(KavlinLsp, ADamagedDictionaryLaterIsSaidAndTheSessionGoesOn) {
  write_file(dir.file("broken.dic"), "not a dictionary at all\n");
  auto r = run(request(1, "initialize", {{"capabilities", json::object()}, {"initializationOptions", {{"kavlin", {{"dictionary", "broken.dic"}}}}}}) +
               request(2, "shutdown") + notification("exit"));
  EXPECT_EQ(r.status, 0) << r.err;
  auto all = messages_of(r.out);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]["method"], "window/showMessage");
  EXPECT_EQ(all[0]["params"]["type"], 1);
  EXPECT_TRUE(all[1]["result"].contains("capabilities"));
  EXPECT_TRUE(all[2]["result"].is_null());
}

TEST_F(KavlinLsp, ATooLongMessageIsRefusedAndTheNextTaken) {
  auto r = run("Content-Length: 99999999999\r\n\r\n{}" + request(1, "initialize", {{"capabilities", json::object()}}) +
               request(2, "shutdown") + notification("exit"));
  EXPECT_EQ(r.status, 0);
  auto all = messages_of(r.out);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]["method"], "window/logMessage");  // said in the client's log
  EXPECT_NE(all[0]["params"]["message"].get<std::string>().find("refused"), std::string::npos);
  EXPECT_TRUE(all[2]["result"].is_null());
}

}  // namespace
