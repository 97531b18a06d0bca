// Whole checker sessions on the headless back end, timed: from start-up to
// the first word on screen with the bundled dictionary, and a run in which
// one replace-all settles 10,000 later occurrences by itself.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/error.h"
#include "checker_screen/checker_session.h"
#include "platform/exit.h"
#include "platform/headless.h"
#include "screen/input.h"
#include "screen/video.h"

namespace {

struct Ended {
  int status;
};
[[noreturn]] void throw_exit(int status) { throw Ended{status}; }

int last_status = -1;

double run_once(const std::string& dir, const std::string& file, Headless& h) {
  std::string ud = dir + "/mine.dic";
  std::vector<std::string> args = {"kavlin", "-ud", ud, file};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  auto start = std::chrono::steady_clock::now();
  try {
    Session s;
    prepare_session(s, static_cast<int>(argv.size()), argv.data(), InputUse::rewrite, {[](void*, const char*) { return true; }});
    run_checker_session(s, headless_backend(h));
  } catch (const Ended& e) {
    last_status = e.status;
  }
  set_fatal_handler({});
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  set_exit_handler(throw_exit);
  auto dir = std::filesystem::temp_directory_path() / "kavlin-session-bench";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::ofstream(dir / "mine.dic").close();

  // The first word on screen: the script ends when it is asked for.
  std::ofstream(dir / "first.txt") << "A short text with one misspeled word in it.\n";
  std::vector<double> first;
  for (int i = 0; i < 21; ++i) {
    Headless h;
    first.push_back(run_once(dir.string(), "first.txt", h));
    if (last_status != EXIT_SCRIPT_ENDED) {
      std::fprintf(stderr, "the first word was not reached (status %d)\n", last_status);
      return 1;
    }
  }
  std::printf("start-up to the first word on screen: %.2f ms (median of 21)\n", median(first));

  // One replace-all of teh, then 10,000 settled without asking.
  {
    std::ofstream big(dir / "big.txt");
    for (int i = 0; i <= 10000; ++i) big << "The cat saw teh dog and the bird.\n";
  }
  std::vector<double> settle;
  for (int i = 0; i < 5; ++i) {
    std::filesystem::copy_file(dir / "big.txt", dir / "run.txt", std::filesystem::copy_options::overwrite_existing);
    Headless h;
    // A replace-all lasts as long as its journal entry, the newest 400
    // words: the word comes up again every 400 occurrences.
    for (int q = 0; q < 10001 / 400 + 1; ++q) {
      push_pause(h, 1);
      push_key(h, key::ESC);
      for (char c : std::string("the")) push_key(h, static_cast<std::uint16_t>(c));
      push_key(h, 0x1900);  // Alt-P: replace all
    }
    push_key(h, key::ENTER);  // Exit at the end
    settle.push_back(run_once(dir.string(), "run.txt", h));
    if (last_status != 0 || std::filesystem::file_size(dir / "run.txt") != std::filesystem::file_size(dir / "big.txt")) {
      std::fprintf(stderr, "the replace-all run did not go as scripted (status %d)\n", last_status);
      return 1;
    }
  }
  std::printf("10,001 occurrences of a word, all but one in 400 settled by a replace-all: whole run %.1f ms "
              "(median of 5)\n", median(settle));
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
