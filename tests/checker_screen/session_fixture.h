// Whole checking sessions on the headless back end, in-process: the
// fixture of the session tests.
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "checker_screen/checker_session.h"
#include "platform/headless.h"
#include "test_support.h"

struct Session_ : testing::Test {
  ThrowingExit exit_throws;
  InTempDir dir;
  Headless h;
  void TearDown() override { set_fatal_handler({}); }
  // Runs kavlin with the command line's words after its name, in the
  // test's folder, on the keys queued; the exit status.
  int run_kavlin(std::vector<std::string> args) {
    args.insert(args.begin(), "kavlin");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Session s;
    prepare_session(s, static_cast<int>(argv.size()), argv.data(), InputUse::rewrite, {[](void*, const char*) { return true; }});
    try {
      run_checker_session(s, headless_backend(h));
    } catch (const FatalExit& e) {
      return e.status;
    }
    return -1;
  }
  // Runs kavlin on `text` in doc.txt with the keys, mine.dic its user
  // dictionary; the exit status.
  int run(const std::string& text) {
    write_file(dir.file("doc.txt"), text);
    return run_kavlin({"-ud", dir.file("mine.dic"), "doc.txt"});
  }
};
