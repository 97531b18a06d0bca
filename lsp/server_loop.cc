#include "lsp/server_loop.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <unistd.h>
#include <vector>

#include "lsp/messages.h"
#include "lsp/outgoing.h"

using nlohmann::json;

namespace {

constexpr std::size_t READ_AT_ONCE = std::size_t{1} << 16;  // what a pipe holds

bool cancels(const json& m) {
  auto method = m.find("method");
  return method != m.end() && *method == "$/cancelRequest" && m.contains("params") && m["params"].is_object() &&
         m["params"].contains("id");
}

bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool waiting(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

// What the client sent: at least one read, then whatever else is there
// already. False at the end of the input.
bool read_input(int fd, FrameReader& r, std::vector<char>& buf) {
  std::size_t taken = 0;
  do {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return taken > 0;
    feed(r, std::string_view(buf.data(), static_cast<std::size_t>(n)));
    taken += static_cast<std::size_t>(n);
  } while (taken < MAX_CONTENT_LENGTH && waiting(fd));
  return true;
}

}  // namespace

void take_messages(Server& s, FrameReader& r) {
  std::vector<json> batch;
  for (Frame f = next_frame(r); f.status != FrameStatus::incomplete; f = next_frame(r)) {
    if (f.status == FrameStatus::refused) {
      tell_user(s, MessageType::log, "refused " + f.why);
      continue;
    }
    json m = json::parse(f.body, nullptr, false);
    if (m.is_discarded()) {
      send(s, error_message(nullptr, RpcError::parse_error, "the message is no JSON"));
      continue;
    }
    if (m.is_object() && cancels(m)) s.cancelled.insert(json_text(m["params"]["id"]));
    batch.push_back(std::move(m));
  }
  for (json& m : batch) {
    // What the messages before a request changed is published before its answer.
    if (m.is_object() && m.contains("id") && m.contains("method")) publish_due(s);
    handle_message(s, m);
    m = nullptr;  // a document's text goes as soon as it is read
    if (s.ended) break;
  }
  s.cancelled.clear();
  if (!s.ended) publish_due(s);
}

int serve(Server& s, int in, int out) {
  std::signal(SIGPIPE, SIG_IGN);  // a client gone away is a failed write
  FrameReader r;
  std::vector<char> buf(READ_AT_ONCE);
  for (;;) {
    if (!write_all(out, s.out)) {
      std::perror("kavlin-lsp: can't write to the client");
      return 1;
    }
    s.out.clear();
    // Room for one document's diagnostics or text is not kept for the next.
    if (s.out.capacity() > READ_AT_ONCE) std::string().swap(s.out);
    if (r.at == r.bytes.size() && r.bytes.capacity() > READ_AT_ONCE) r = FrameReader{};
    if (s.ended) return s.exit_status;
    if (!read_input(in, r, buf)) return s.phase == Phase::shut_down ? 0 : 1;
    take_messages(s, r);
  }
}
