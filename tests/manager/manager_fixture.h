#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "dict/base_file.h"
#include "dict/edit.h"
#include "manager/dispatch.h"
#include "manager/startup.h"
#include "manager/work_output.h"
#include "platform/headless.h"
#include "screen/input.h"
#include "test_support.h"
#include "word/legitimacy.h"

// The manager on the headless back end, in a temporary current directory
// that is also its home_dir; help comes from the built kavlin.hlp.
struct ManagerTest : testing::Test {
  ThrowingExit exit_throws;
  InTempDir dir;
  Headless h;
  std::unique_ptr<Manager> m = std::make_unique<Manager>();

  void SetUp() override { start(); }
  // A fresh manager on a fresh screen.
  void start() {
    m = std::make_unique<Manager>();
    h = Headless{};
    m->dirs.program_dir = KAVLIN_HLP_DIR;
    m->dirs.home_dir = dir.path + "/";
    m->cfg.file_patterns = "*.txt";
    m->base_name = "base.dic";
    m->user_name = "user.dic";
    start_manager_screen(*m, headless_backend(h));
  }
  // The menu loop on the input scripted so far, until the script ends or the
  // program does; the exit status.
  int menus() {
    try {
      menu_loop(m->v, m->bar, manager_hooks(*m));
    } catch (const FatalExit& e) {
      return e.status;
    }
    return -1;
  }
  void TearDown() override {
    set_fatal_handler({});
  }

  // Runs a command with the input scripted so far; the exit status when it
  // ended the program, -1 when it returned.
  int run(Command c) {
    try {
      run_command(*m, c);
    } catch (const FatalExit& e) {
      return e.status;
    }
    return -1;
  }

  // Answers the next input box with `text` in place of what it offers.
  void answer(const std::string& text) {
    push_key(h, key::END);
    for (int i = 0; i < 60; ++i) push_key(h, key::BACKSPACE);
    for (char c : text) push_key(h, key::typed(c));
    push_key(h, key::ENTER);
  }
  void keys(std::initializer_list<std::uint16_t> ks) {
    for (auto k : ks) push_key(h, k);
  }

  // The work area's lines, oldest first, the open line last.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    const WorkArea& w = m->work;
    if (w.last < 0) return out;
    for (int i = w.first;; i = (i + 1) % HISTORY_LINES) {
      out.push_back(w.line[i]);
      if (i == w.last) break;
    }
    return out;
  }
  // Everything printed, lines joined by "\n".
  std::string said() const {
    std::string s;
    for (const std::string& l : lines()) s += l + "\n";
    return s;
  }
  bool said_line(const std::string& line) const {
    for (const std::string& l : lines())
      if (l == line) return true;
    return false;
  }
  // The colour of the last line that reads `line`.
  int color_of(const std::string& line) const {
    const WorkArea& w = m->work;
    int fg = -1;
    for (int i = 0; i < HISTORY_LINES; ++i)
      if (w.line[i] == line) fg = w.color[i];
    return fg;
  }
  int prompt_fg() const { return m->v.roles[ROLE_PROMPT].fg; }
  int alert_fg() const { return m->v.roles[ROLE_ALERT].fg; }

  std::string row_text(int row) const {
    std::string s;
    for (int c = 0; c < 80; ++c) s.push_back(static_cast<char>(cell_char(h.shown, c, row)));
    return s;
  }
  bool shown_anywhere(const std::string& text) const {
    for (int r = 0; r < 25; ++r)
      if (row_text(r).find(text) != std::string::npos) return true;
    return false;
  }
};

// A base dictionary file built from the words the way the manager builds
// one: each inserted unless already known, then saved.
inline void write_dictionary(const std::string& path, const std::vector<std::string>& words) {
  auto t = std::make_unique<DictTable>(vocabox_profile);
  for (const std::string& w : words)
    if (!lookup_word(*t, w.c_str())) insert_word(*t, w.c_str(), EntryKind::base);
  std::string error;
  ASSERT_TRUE(write_base_dictionary(*t, path.c_str(), error)) << error;
}

// n distinct lower-case words that are no forms of each other.
inline std::vector<std::string> generated_words(int n, char first = 'q') {
  std::vector<std::string> words;
  for (int i = 0; i < n; ++i) {
    std::string w(1, first);
    for (int v = i + 26 * 26; v; v /= 26) w.push_back(static_cast<char>('a' + v % 26));
    words.push_back(w);
  }
  return words;
}
