// The base protocol: messages cut out of a byte stream however it arrives,
// and lengths that cannot be taken refused without making room for them.
#include "lsp/framing.h"

#include <gtest/gtest.h>

namespace {

// Everything the reader makes of `bytes` fed at once: each message's body,
// or "refused" for a refusal.
std::vector<std::string> frames(const std::string& bytes, FrameReader& r) {
  feed(r, bytes);
  std::vector<std::string> out;
  for (Frame f = next_frame(r); f.status != FrameStatus::incomplete; f = next_frame(r))
    out.push_back(f.status == FrameStatus::message ? std::string(f.body) : "refused");
  return out;
}

std::vector<std::string> frames(const std::string& bytes) {
  FrameReader r;
  return frames(bytes, r);
}

TEST(Framing, MessagesAsTheyCome) {
  struct Case {
    std::string bytes;
    std::vector<std::string> bodies;
  };
  const Case cases[] = {
      {"Content-Length: 2\r\n\r\n{}", {"{}"}},
      {"Content-Length: 2\r\n\r\n{}Content-Length: 4\r\n\r\nnull", {"{}", "null"}},
      {"content-length:3\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n[1]", {"[1]"}},
      {"Content-Type: x\r\nContent-Length: 2\r\n\r\n{}", {"{}"}},
      {"Content-Length: 2\n\n{}", {"{}"}},  // bare line feeds, as some clients send
      {"Content-Length: 5\r\n\r\n{}", {}},   // the rest is still to come
      {"Content-Length: 0\r\n\r\n", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(frames(c.bytes), c.bodies) << c.bytes;
}

TEST(Framing, ByteByByte) {
  const std::string stream = "Content-Length: 7\r\n\r\n{\"a\":1}Content-Length: 2\r\n\r\n[]";
  FrameReader r;
  std::vector<std::string> got;
  for (char c : stream)
    for (const std::string& f : frames(std::string(1, c), r)) got.push_back(f);
  EXPECT_EQ(got, (std::vector<std::string>{"{\"a\":1}", "[]"}));
}

TEST(Framing, RefusedLengthsAndTheNextHeader) {
  struct Case {
    std::string bytes;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"Content-Type: x\r\n\r\n{}Content-Length: 2\r\n\r\n[]", {"refused", "[]"}},
      {"Content-Length: ten\r\n\r\n{}Content-Length: 2\r\n\r\n[]", {"refused", "[]"}},
      {"Content-Length: -1\r\n\r\nContent-Length: 2\r\n\r\n[]", {"refused", "[]"}},
      {"Content-Length: 99999999999999999999999\r\n\r\nxContent-Length: 2\r\n\r\n[]", {"refused", "[]"}},
      {"Content-Length: 67108865\r\n\r\n" + std::string(100, 'x') + "Content-Length: 2\r\n\r\n[]", {"refused", "[]"}},
      {"Content-Length: 67108864\r\n\r\n", {}},  // 64 MiB itself is taken
  };
  for (const Case& c : cases) EXPECT_EQ(frames(c.bytes), c.seen) << c.bytes.substr(0, 60);
}

TEST(Framing, ARefusedBodyIsDroppedAsItComes) {
  FrameReader r;
  EXPECT_EQ(frames("Content-Length: 1000000000\r\n\r\n", r), std::vector<std::string>{"refused"});
  const std::string chunk(1 << 16, 'x');
  for (int i = 0; i < 64; ++i) EXPECT_TRUE(frames(chunk, r).empty());
  EXPECT_LT(r.bytes.size() - r.at, std::size_t{64});  // four MiB came, next to nothing is kept
  EXPECT_LT(r.bytes.capacity(), std::size_t{1} << 18);
  EXPECT_EQ(frames("CONTENT-LENGTH: 2\r\n\r\n{}", r), std::vector<std::string>{"{}"});
}

TEST(Framing, AHeaderWithoutEndIsRefused) {
  FrameReader r;
  EXPECT_EQ(frames(std::string(9000, 'h'), r), std::vector<std::string>{"refused"});
  EXPECT_EQ(frames("Content-Length: 2\r\n\r\n{}", r), std::vector<std::string>{"{}"});
}

TEST(Framing, WrittenWithItsLength) {
  EXPECT_EQ(framed("{}"), "Content-Length: 2\r\n\r\n{}");
  EXPECT_EQ(framed("\"\xC3\xA9\""), "Content-Length: 4\r\n\r\n\"\xC3\xA9\"");
}

}  // namespace
