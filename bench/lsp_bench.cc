// kavlin-lsp driven as an editor drives it, through its standard input and
// output, timed from the last byte of a message sent to the last byte of
// the diagnostics it brings:
//   (a) didOpen of the corpus (its NUL bytes taken out), and where the time
//       goes: reading the message, checking, writing the diagnostics (the
//       same steps timed in this process);
//   (b) one-character edits in the middle of the corpus with every unknown
//       word made known and 20 misspellings planted, as text and as
//       Markdown (which is parsed whole again at every edit);
//   (c) the server's peak resident memory with ten 1 MB documents open.
// Usage: lsp_bench [RUNS] [EDITS]   (defaults 21 and 200)
#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/diagnostics.h"
#include "lsp/document_checks.h"
#include "lsp/framing.h"
#include "lsp/server.h"

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct Figures {
  double median, p95;
};
Figures figures(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)]};
}

// The server on two pipes.
struct Client {
  pid_t pid = -1;
  int to = -1, from = -1;
  FrameReader in;
  std::string body;
};

Client start(const std::string& home) {
  int down[2], up[2];
  if (::pipe(down) != 0 || ::pipe(up) != 0) std::exit(1);
  Client c;
  c.pid = ::fork();
  if (c.pid == 0) {
    ::dup2(down[0], 0), ::dup2(up[1], 1);
    ::close(down[1]), ::close(up[0]);
    ::setenv("KAVLIN_DIR", home.c_str(), 1);
    ::execl(KAVLIN_LSP_BIN, KAVLIN_LSP_BIN, static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(down[0]), ::close(up[1]);
  c.to = down[1], c.from = up[0];
  return c;
}

void put(Client& c, const json& m) {
  const std::string bytes = framed(m.dump());
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(c.to, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::exit(1);
    done += static_cast<std::size_t>(n);
  }
}

// The next message's text.
const std::string& take(Client& c) {
  static char buf[1 << 16];
  for (;;) {
    Frame f = next_frame(c.in);
    if (f.status == FrameStatus::message) {
      c.body.assign(f.body);
      return c.body;
    }
    const ssize_t n = ::read(c.from, buf, sizeof buf);
    if (n <= 0) {
      std::fputs("lsp_bench: the server ended\n", stderr);
      std::exit(1);
    }
    feed(c.in, std::string_view(buf, static_cast<std::size_t>(n)));
  }
}

// The diagnostics of the next publish, as text; other messages pass.
const std::string& published(Client& c) {
  for (;;) {
    const std::string& m = take(c);
    if (m.find("\"textDocument/publishDiagnostics\"") != std::string::npos) return m;
  }
}

std::size_t diagnostics_in(const std::string& published) {
  return json::parse(published)["params"]["diagnostics"].size();
}

json message(const char* method, json params) { return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}}; }

void initialize(Client& c) {
  put(c, {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}});
  take(c);
  put(c, message("initialized", json::object()));
}

int finish(Client& c) {
  put(c, {{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}});
  take(c);
  put(c, message("exit", json::object()));
  ::close(c.to);
  int status = 0;
  ::waitpid(c.pid, &status, 0);
  return status;
}

json opened(const std::string& uri, const std::string& text, const char* language = "plaintext") {
  return message("textDocument/didOpen",
                 {{"textDocument", {{"uri", uri}, {"languageId", language}, {"version", 1}, {"text", text}}}});
}

std::string corpus() {
  std::ifstream in(KAVLIN_BENCH_CORPUS, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  return text;
}

void measure_open(const std::string& home, const std::string& text, int runs) {
  Client c = start(home);
  initialize(c);
  std::vector<double> times;
  std::size_t count = 0;
  for (int i = 0; i < runs; ++i) {
    const std::string uri = "file:///bench/corpus" + std::to_string(i) + ".txt";
    const std::string bytes = framed(opened(uri, text).dump());
    const auto t = Clock::now();
    for (std::size_t done = 0; done < bytes.size();) done += static_cast<std::size_t>(::write(c.to, bytes.data() + done, bytes.size() - done));
    const std::string& d = published(c);
    times.push_back(ms_since(t));
    if (i == 0) count = diagnostics_in(d);
    put(c, message("textDocument/didClose", {{"textDocument", {{"uri", uri}}}}));
    published(c);
  }
  finish(c);
  const Figures f = figures(times);
  std::printf("(a) didOpen of the corpus (%zu bytes) to its %zu diagnostics: median %.1f ms, p95 %.1f ms (goal 250)\n",
              text.size(), count, f.median, f.p95);
}

// The same steps in this process: the message read, the document checked,
// its diagnostics written.
void where_the_time_goes(const std::string& text, int runs) {
  Server s;
  s.echo_to_stderr = false;
  start_server(s);
  const std::string body = opened("file:///bench/c.txt", text).dump();
  std::vector<double> parse, check, write, library;
  for (int i = 0; i < runs; ++i) {
    auto t = Clock::now();
    json m = json::parse(body);
    parse.push_back(ms_since(t));
    t = Clock::now();
    OpenDocument doc;
    set_text(doc.text, std::move(m["params"]["textDocument"]["text"].get_ref<std::string&>()));
    use_document(s, doc);
    check_document(*s.checker, doc);
    check.push_back(ms_since(t));
    t = Clock::now();
    const std::string out = framed(diagnostics_message(doc, PositionEncoding::utf16, Severity::information));
    write.push_back(ms_since(t));
    // The same diagnostics as the library would write them, for comparison.
    t = Clock::now();
    json all = json::array();
    for (const UnknownWord& w : doc.unknowns) all.push_back(diagnostic_of(doc, w, PositionEncoding::utf16, Severity::information));
    const std::string by_library = json({{"uri", "file:///bench/c.txt"}, {"diagnostics", std::move(all)}}).dump();
    library.push_back(ms_since(t));
  }
  std::printf("    of it, in this process: reading the JSON %.1f ms, checking %.1f ms, writing the diagnostics' JSON %.1f ms "
              "(with JSON values of the library: %.1f ms) (medians)\n",
              figures(parse).median, figures(check).median, figures(write).median, figures(library).median);
}

// The corpus with every unknown word made "word", and 20 misspellings
// planted at even steps through it.
std::string known_text(const std::string& text) {
  Server s;
  s.echo_to_stderr = false;
  start_server(s);
  OpenDocument doc;
  set_text(doc.text, text);
  for (int round = 0; round < 3; ++round) {
    use_document(s, doc);
    check_document(*s.checker, doc);
    for (auto w = doc.unknowns.rbegin(); w != doc.unknowns.rend(); ++w) {
      const std::size_t at = doc.text.starts[w->line];
      doc.text.bytes.replace(at + w->from, w->to - w->from, "word");
    }
    set_text(doc.text, std::string(doc.text.bytes));
  }
  const char* const misspelled[] = {"recieve", "seperate", "definately", "occured", "untill", "wich", "becuase",
                                    "teh", "accomodate", "adress", "beleive", "calender", "commited", "existance",
                                    "goverment", "independant", "neccessary", "occurence", "persue", "tommorow"};
  std::string out = doc.text.bytes;
  const std::uint32_t lines = line_count(doc.text);
  for (int i = 19; i >= 0; --i) out.insert(doc.text.starts[lines / 21 * static_cast<std::uint32_t>(i + 1)], std::string(misspelled[i]) + " ");
  return out;
}

void measure_edits(const std::string& home, const std::string& text, int edits, const char* language) {
  Client c = start(home);
  initialize(c);
  const std::string uri = "file:///bench/known.txt";
  put(c, opened(uri, text, language));
  const std::size_t planted = diagnostics_in(published(c));
  // The first line from the middle on that begins with a word.
  DocumentText lines;
  set_text(lines, text);
  std::uint32_t middle = line_count(lines) / 2;
  while (middle + 1 < line_count(lines) && (line_of(lines, middle).empty() || !std::isalpha(static_cast<unsigned char>(line_of(lines, middle)[0]))))
    ++middle;
  std::vector<double> times;
  std::size_t seen = 0, fewest = SIZE_MAX;
  for (int i = 0; i < edits; ++i) {
    // A letter typed before the line's first word, then taken back.
    json range = {{"start", {{"line", middle}, {"character", 0}}}, {"end", {{"line", middle}, {"character", i % 2}}}};
    json change = message("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", i + 2}}},
                                                     {"contentChanges", {{{"range", range}, {"text", i % 2 ? "" : "q"}}}}});
    const std::string bytes = framed(change.dump());
    const auto t = Clock::now();
    for (std::size_t done = 0; done < bytes.size();) done += static_cast<std::size_t>(::write(c.to, bytes.data() + done, bytes.size() - done));
    const std::string& d = published(c);
    times.push_back(ms_since(t));
    seen = std::max(seen, diagnostics_in(d));
    fewest = std::min(fewest, diagnostics_in(d));
  }
  finish(c);
  const Figures f = figures(times);
  std::printf("(b) %d one-character edits in the middle of the known text as %s (%zu diagnostics at the start, %zu to %zu "
              "after each edit): median %.2f ms, p95 %.2f ms\n", edits, language, planted, fewest, seen, f.median, f.p95);
}

long status_kib(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return -1;
}

void measure_memory(const std::string& home, const std::string& text) {
  Client c = start(home);
  initialize(c);
  const std::size_t mib = std::size_t{1} << 20;
  for (std::size_t i = 0; i < 10; ++i) {
    std::size_t from = (i * (text.size() - mib)) / 9;
    from = text.find('\n', from) + 1;
    put(c, opened("file:///bench/slice" + std::to_string(i) + ".txt", text.substr(from, mib)));
    published(c);
  }
  const long peak = status_kib(c.pid, "VmHWM:"), now = status_kib(c.pid, "VmRSS:");
  finish(c);
  std::printf("(c) ten 1 MB documents open: peak resident memory %.1f MiB, resident now %.1f MiB (goal 30)\n",
              static_cast<double>(peak) / 1024, static_cast<double>(now) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 21;
  const int edits = argc > 2 ? std::atoi(argv[2]) : 200;
  std::signal(SIGPIPE, SIG_IGN);
  char home_template[] = "/tmp/kavlin-lsp-bench-XXXXXX";
  const std::string home = ::mkdtemp(home_template);
  ::setenv("KAVLIN_DIR", home.c_str(), 1);  // the in-process server's too
  const std::string text = corpus();
  measure_open(home, text, runs);
  where_the_time_goes(text, std::max(3, runs / 3));
  const std::string known = known_text(text);
  measure_edits(home, known, edits, "plaintext");  // goal 5 ms
  measure_edits(home, known, std::max(5, edits / 10), "markdown");  // parsed whole at every edit
  measure_memory(home, text);
  std::system(("rm -rf '" + home + "'").c_str());
  return 0;
}
