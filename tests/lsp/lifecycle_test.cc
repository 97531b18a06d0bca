// The session's protocol: what initialize agrees on, the order of the
// lifecycle, and answers to what does not fit it.
#include "lsp_fixture.h"

#include "lsp/framing.h"

namespace {

int error_code(const json& answer) { return answer["error"]["code"].get<int>(); }

TEST_F(LspServer, PositionEncodingNegotiated) {
  struct Case {
    json capabilities;
    std::string chosen;
  };
  const Case cases[] = {
      {json::object(), "utf-16"},
      {{{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}}, "utf-8"},
      {{{"general", {{"positionEncodings", {"utf-32", "utf-16"}}}}}, "utf-32"},
      {{{"general", {{"positionEncodings", {"utf-16"}}}}}, "utf-16"},
      {{{"general", {{"positionEncodings", json::array()}}}}, "utf-16"},
  };
  for (const Case& c : cases) {
    restart();
    json result = initialize(c.capabilities);
    EXPECT_EQ(result["capabilities"]["positionEncoding"], c.chosen) << c.capabilities.dump();
  }
}

TEST_F(LspServer, ClangdsOffsetEncodingAnsweredInKind) {
  json result = initialize({{"offsetEncoding", {"utf-8", "utf-16"}}});
  EXPECT_EQ(result["offsetEncoding"], "utf-8");
  EXPECT_EQ(result["capabilities"]["positionEncoding"], "utf-8");
}

TEST_F(LspServer, CapabilitiesOffered) {
  json caps = initialize()["capabilities"];
  EXPECT_EQ(caps["textDocumentSync"]["change"], 2);  // incremental
  EXPECT_EQ(caps["textDocumentSync"]["openClose"], true);
  EXPECT_EQ(caps["codeActionProvider"]["codeActionKinds"], json({"quickfix"}));
  EXPECT_EQ(caps["executeCommandProvider"]["commands"],
            json({"kavlin.addToUserDictionary", "kavlin.addToFileDictionary", "kavlin.ignoreWord"}));
}

TEST_F(LspServer, NothingBeforeInitialize) {
  EXPECT_EQ(error_code(answer_to(request(1, "textDocument/codeAction"), 1)), -32002);
  EXPECT_TRUE(open("file:///a.txt", "plaintext", "teh").is_null());  // a notification is dropped
  initialize();
  EXPECT_EQ(error_code(answer_to(request(2, "initialize"), 2)), -32600);  // once only
}

TEST_F(LspServer, UnknownMethods) {
  initialize();
  EXPECT_EQ(error_code(answer_to(request(3, "textDocument/hover"), 3)), -32601);
  EXPECT_TRUE(notify("$/setTrace", {{"value", "off"}}).empty());
  EXPECT_TRUE(notify("workspace/didChangeWatchedFiles").empty());
}

TEST_F(LspServer, BadMessagesAreAnsweredAndTheSessionGoesOn) {
  initialize();
  auto out = send_bytes(framed("{\"jsonrp\"") + framed("[]") + framed(R"({"jsonrpc":"2.0"})") +
                        framed(R"({"jsonrpc":"2.0","id":7,"method":"shutdown"})"));
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(error_code(out[0]), -32700);
  EXPECT_TRUE(out[0]["id"].is_null());
  EXPECT_EQ(error_code(out[1]), -32600);
  EXPECT_EQ(error_code(out[2]), -32600);
  EXPECT_EQ(out[3]["id"], 7);
  EXPECT_TRUE(out[3]["result"].is_null());
}

TEST_F(LspServer, MalformedParamsOfARequest) {
  initialize();
  EXPECT_EQ(error_code(answer_to(request(4, "textDocument/codeAction", {{"range", 1}}), 4)), -32602);
  EXPECT_EQ(error_code(answer_to(request(5, "workspace/executeCommand", {{"command", "kavlin.nothing"}, {"arguments", {{}}}}), 5)),
            -32602);
}

TEST_F(LspServer, ShutdownThenExit) {
  initialize();
  EXPECT_TRUE(answer_to(request(1, "shutdown"), 1)["result"].is_null());
  EXPECT_EQ(error_code(answer_to(request(2, "textDocument/codeAction"), 2)), -32600);
  notify("exit");
  EXPECT_TRUE(s->ended);
  EXPECT_EQ(s->exit_status, 0);
}

TEST_F(LspServer, ExitWithoutShutdown) {
  initialize();
  notify("exit");
  EXPECT_TRUE(s->ended);
  EXPECT_EQ(s->exit_status, 1);
}

TEST_F(LspServer, ACancelledRequestThatWaitedIsAnsweredSo) {
  initialize();
  const std::string uri = uri_in(dir, "c.txt");
  open(uri, "plaintext", "teh");
  const std::string action = json({{"jsonrpc", "2.0"}, {"id", 9}, {"method", "textDocument/codeAction"},
                                   {"params", {{"textDocument", {{"uri", uri}}},
                                               {"range", {{"start", {{"line", 0}, {"character", 0}}},
                                                          {"end", {{"line", 0}, {"character", 0}}}}}}}})
                                 .dump();
  const std::string cancel = R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":9}})";
  auto out = send_bytes(framed(action) + framed(cancel));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(error_code(out[0]), -32800);
  auto again = send_bytes(framed(action));  // asked again, it is answered
  EXPECT_TRUE(again[0]["result"].is_array());
}

}  // namespace
