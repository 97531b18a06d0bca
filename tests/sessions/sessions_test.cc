// The interactive sessions stored as folders beside this file (README.md
// says what each file of a folder means), each run in-process on the
// headless back end and held to the files, screen and console it left.
//
// With KAVLIN_WRITE_EXPECTED=1 in the environment a session stores what it
// leaves now instead: out/, and the screen, console and status files where
// the folder has them. Only for a change that is meant to alter them.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "checker_screen/session_fixture.h"
#include "platform/keys.h"
#include "platform/term_output.h"

namespace {

namespace fs = std::filesystem;

const fs::path SESSIONS = KAVLIN_SESSIONS_DIR;

std::vector<std::string> session_names() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(SESSIONS))
    if (e.is_directory()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The words of a key line up to its comment, which begins with a word "#".
std::string without_comment(const std::string& line) {
  std::size_t hash = line.find('#');
  while (hash != std::string::npos && hash > 0 && line[hash - 1] != ' ' && line[hash - 1] != '\t')
    hash = line.find('#', hash + 1);
  return line.substr(0, hash);
}

std::string replaced_all(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; !from.empty() && (at = s.find(from, at)) != std::string::npos; at += to.size())
    s.replace(at, from.size(), to);
  return s;
}

// The regular files under `root` by their paths from it, sorted.
std::vector<std::string> files_under(const fs::path& root) {
  std::vector<std::string> names;
  if (!fs::exists(root)) return names;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) names.push_back(fs::relative(e.path(), root).string());
  std::sort(names.begin(), names.end());
  return names;
}

// The screen as the terminal would show it: a line of glyphs a row,
// trailing blanks cut.
std::string screen_text(const ScreenGrid& g) {
  std::string screen;
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    std::string row;
    for (int c = 0; c < SCREEN_COLS; ++c) row += cell_glyph(g, c, r);
    screen += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
  }
  return screen;
}

// "ROW FROM TO" lines: those cells of the row, and no other cell of it, have
// one attribute. False with a message for the first line that fails.
testing::AssertionResult highlighted(const ScreenGrid& g, const std::string& spec) {
  for (const std::string& line : lines_of(spec)) {
    std::istringstream in(line);
    int row = -1, from = -1, to = -1;
    if (!(in >> row >> from >> to) || row < 0 || row >= SCREEN_ROWS || from < 0 || to < from || to >= SCREEN_COLS)
      return testing::AssertionFailure() << "highlight line not understood: " << line;
    std::uint8_t mark = cell_attr(g, from, row);
    for (int c = 0; c < SCREEN_COLS; ++c)
      if ((cell_attr(g, c, row) == mark) != (c >= from && c <= to))
        return testing::AssertionFailure() << "row " << row << ": column " << c << " has attribute "
                                           << int{cell_attr(g, c, row)} << ", columns " << from << " to " << to
                                           << " have " << int{mark};
  }
  return testing::AssertionSuccess();
}

// Whether each line of `lines` is part of `text`, in order.
bool holds_lines(const std::string& text, const std::string& lines) {
  std::size_t at = 0;
  for (const std::string& want : lines_of(lines)) {
    at = text.find(want, at);
    if (at == std::string::npos) return false;
    at += want.size();
  }
  return true;
}

// The screen as stored: a row that ends in "~" stands for every row that
// begins with the rest, as where the loading dots, which depend on the
// dictionary's path, show after a message.
std::string as_stored_screen(const std::string& shown, const std::string& stored) {
  std::vector<std::string> rows = lines_of(shown), kept = lines_of(stored);
  std::string screen;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string* row = &rows[r];
    if (r < kept.size() && !kept[r].empty() && kept[r].back() == '~' &&
        rows[r].compare(0, kept[r].size() - 1, kept[r], 0, kept[r].size() - 1) == 0)
      row = &kept[r];
    screen += *row + "\n";
  }
  return screen;
}

struct SessionFolder : Session_, testing::WithParamInterface<std::string> {
  fs::path folder = SESSIONS / GetParam();

  std::string stored(const std::string& name, const std::string& otherwise = "") const {
    return fs::exists(folder / name) ? read_file((folder / name).string()) : otherwise;
  }
  // The folder's path stands as $DIR in what a session stores.
  std::string with_dir(const std::string& s) const { return replaced_all(s, "$DIR", dir.path); }
  std::string as_stored(const std::string& s) const { return replaced_all(s, dir.path, "$DIR"); }

  // A file the session would leave empty is not stored.
  void keep_or_compare(const std::string& name, const std::string& now) {
    if (!writing_expected_output()) {
      EXPECT_EQ(escaped(now), escaped(stored(name))) << name;
    } else if (now.empty()) {
      fs::remove(folder / name);
    } else {
      write_file((folder / name).string(), now);
    }
  }
  // What a session printed: a stored line stands for any line that holds
  // it, so that a name made up afresh in each run can be left out.
  void keep_or_compare_console(const std::string& name, const std::string& now) {
    std::string want = stored(name);
    if (!fs::exists(folder / name) || !holds_lines(now, want)) keep_or_compare(name, now);
  }
  void compare_files() {
    if (!fs::exists(folder / "out")) return;
    std::vector<std::string> left = files_under(dir.path), wanted = files_under(folder / "out");
    if (writing_expected_output()) {
      fs::remove_all(folder / "out");
      for (const std::string& name : left) {
        fs::create_directories((folder / "out" / name).parent_path());
        fs::copy_file(dir.file(name), folder / "out" / name);
      }
      return;
    }
    EXPECT_EQ(left, wanted) << "the files the session left";
    for (const std::string& name : wanted) {
      if (std::find(left.begin(), left.end(), name) == left.end()) continue;
      EXPECT_EQ(escaped(read_file(dir.file(name))), escaped(read_file((folder / "out" / name).string()))) << name;
    }
  }
};

// The files a session folder may hold: any other name is a misspelling,
// which would leave what it holds unchecked.
const char* const FOLDER_FILES[] = {"in",     "args",   "keys", "out", "screen",   "highlight",
                                    "stdout", "stderr", "status", "env", "read-only"};

struct Outcome {
  int status = 0;
  std::string out, err;
};

struct Session : SessionFolder {
  std::vector<std::unique_ptr<ScopedEnv>> env;
  std::vector<std::string> read_only;

  void set_up() {
    for (const auto& e : fs::directory_iterator(folder)) {
      std::string name = e.path().filename().string();
      bool known = std::find(std::begin(FOLDER_FILES), std::end(FOLDER_FILES), name) != std::end(FOLDER_FILES);
      EXPECT_TRUE(known) << "a session folder holds no \"" << name << "\"";
    }
    if (fs::exists(folder / "in")) fs::copy(folder / "in", dir.path, fs::copy_options::recursive);
    for (const std::string& line : lines_of(stored("env"))) {
      std::size_t eq = line.find('=');
      ASSERT_NE(eq, std::string::npos) << "env line without '=': " << line;
      env.push_back(std::make_unique<ScopedEnv>(line.substr(0, eq).c_str(), with_dir(line.substr(eq + 1)).c_str()));
    }
    read_only = lines_of(stored("read-only"));
    if (!read_only.empty()) {  // for a user who may write all but these
      ::chmod(dir.path.c_str(), 0777);
      for (const std::string& name : files_under(dir.path)) ::chmod(dir.file(name).c_str(), 0666);
      for (const std::string& name : read_only) ASSERT_EQ(::chmod(dir.file(name).c_str(), 0444), 0) << name;
    }
    for (const std::string& line : lines_of(stored("keys"))) push_keys(h, without_comment(line));
  }

  Outcome run_session() {
    std::vector<std::string> args;
    std::istringstream words(with_dir(stored("args", "-ud mine.dic doc.txt")));
    for (std::string w; words >> w;) args.push_back(w);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome o;
    {
      std::optional<AsOrdinaryUser> nobody;
      if (!read_only.empty()) nobody.emplace();
      o.status = run_kavlin(args);
    }
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
  }

  void check(const Outcome& o) {
    std::string unread;
    for (const HeadlessEvent& e : h.input)
      if (e.kind == HeadlessEvent::key) unread += " " + key::word_of(e.code);
    EXPECT_EQ(unread, "") << "keys the session did not read, on this screen:\n" << screen_text(h.shown);
    if (o.status != EXIT_SCRIPT_ENDED) {
      EXPECT_FALSE(h.open) << "the screen was not given back";
    }
    keep_or_compare("status", o.status == 0 ? "" : std::to_string(o.status) + "\n");
    keep_or_compare_console("stdout", as_stored(o.out));
    keep_or_compare_console("stderr", as_stored(o.err));
    if (fs::exists(folder / "screen")) keep_or_compare("screen", as_stored_screen(screen_text(h.shown), stored("screen")));
    if (fs::exists(folder / "highlight")) {
      EXPECT_TRUE(highlighted(h.shown, stored("highlight")));
    }
    compare_files();
  }
};

TEST_P(Session, Runs) {
  ASSERT_NO_FATAL_FAILURE(set_up());
  check(run_session());
}

INSTANTIATE_TEST_SUITE_P(Sessions, Session, testing::ValuesIn(session_names()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
