#include "checker_screen/checker_session.h"

#include <cstdio>
#include <memory>

#include "base/error.h"
#include "base/path_helpers.h"
#include "checker/driver.h"
#include "checker_screen/action_menu.h"
#include "checker_screen/checker_screen.h"
#include "checker_screen/resume_offer.h"
#include "checker_screen/statistics.h"
#include "checker_screen/text_window.h"
#include "dict/word_lists.h"
#include "platform/exit.h"
#include "screen/dialogs.h"
#include "screen/input.h"
#include "screen/print.h"

namespace {

constexpr std::int64_t KEPT_LINE_BUDGET = 4 << 20;  // bytes of recent lines kept for showing and undo
constexpr int BYTES_PER_SLOT = 60;

// What start-up and the loading draw on: the screen, and the column after
// the loading message, where its dots begin.
struct StartScreen {
  Video& v;
  int dots_from = 0;
};

bool ask_in_box(void* context, const char* question) {
  return zquery(static_cast<StartScreen*>(context)->v, question, QUERY_CONTINUE_ABORT) == 0;
}

void loading(void* context, const std::string& path) {
  auto& start = *static_cast<StartScreen*>(context);
  zmessage(start.v, "Loading \"%s\"", path.c_str());
  start.dots_from = start.v.grid.cursor_col;
  zflush(start.v);
}

void loading_list(void* context, const std::string& path) {
  Video& v = static_cast<StartScreen*>(context)->v;
  zmessage(v, "Loading \"%s\"...", path.c_str());
  zflush(v);
}

// A dot on the message line for every 7 KB of the base dictionary, up to
// the screen's edge.
void loading_dot(int block, void* context) {
  auto& start = *static_cast<StartScreen*>(context);
  Video& v = start.v;
  int col = start.dots_from + 1 + block / 7;
  if (block % 7 != 0 || col >= SCREEN_COLS) return;
  cell_char(v.grid, col, 24) = '.';
  cell_attr(v.grid, col, 24) = static_cast<std::uint8_t>(v.roles[ROLE_WORK].bg * 16 + v.roles[ROLE_PROMPT].fg);
  zflush(v);
}

// The first lines of the file while the dictionaries load, looked at
// ahead of the run, which reads them again from there.
void preview(Video& v, LineInput& in) {
  v.grid.foreign_letters = in.encoding != Encoding::cp437;
  std::vector<std::string> lines;
  peek_lines(in, TEXT_LAST_ROW - TEXT_FIRST_ROW + 1, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].resize(std::min<std::size_t>(lines[i].size(), 78));
    draw_text_row(v, lines[i], TEXT_FIRST_ROW + static_cast<int>(i), 1);
  }
  zflush(v);
}

// The message line holds 73 columns; a longer text is shown whole in a box
// until a key. True when it was.
constexpr std::size_t MESSAGE_WIDTH = 73;

bool show_whole(Video& v, const std::string& text) {
  if (text.size() <= MESSAGE_WIDTH) {
    zmessage(v, "%s", text.c_str());
    return false;
  }
  zmessage(v, "%s", (text.substr(0, MESSAGE_WIDTH - 3) + "...").c_str());
  zquery(v, text.c_str(), QUERY_OK);
  return true;
}

void message(void* menu, const char* text) { show_whole(*static_cast<ActionMenu*>(menu)->v, text); }

// A failure at the end of the run: shown until a key, and written out whole
// once the screen is given back.
[[noreturn]] void leave_with(Video& v, const std::string& text) {
  say_at_exit(text + "\n");
  if (!show_whole(v, text)) zwait_event(v);
  zvideo_done(v, 1);
}

// A dictionary that cannot be written is said once, at the start; the
// run goes on, and its words go to the other one.
void say_unwritable(Video& v, const Session& s) {
  std::string text;
  if (!s.user_dic_unwritable.empty() && !s.file_dic_unwritable.empty())
    text = s.user_dic_unwritable + " " + s.file_dic_unwritable + " No word can be added.";
  else if (!s.user_dic_unwritable.empty())
    text = s.user_dic_unwritable + " Words you add go to \"" + base_name(s.file_dic) + "\".";
  else if (!s.file_dic_unwritable.empty())
    text = s.file_dic_unwritable + " Words you add go to \"" + base_name(s.user_dic) + "\".";
  if (!text.empty()) zquery(v, text.c_str(), QUERY_OK);
}

// The user and file dictionaries that differ from what was read; what
// could not be saved is said.
std::string save_dictionaries(const Session& s, const DictTable& t) {
  std::string said;
  for (auto [kind, path] : {std::pair{EntryKind::user, &s.user_dic}, std::pair{EntryKind::file, &s.file_dic}}) {
    std::string m;
    if (word_list_changed(t, kind, s.dictionaries) && !save_word_list(t, *path, kind, s.dictionaries, m))
      said += (said.empty() ? "" : " ") + m;
  }
  return said;
}

// Before the result takes the file's place: the words added are on disk
// first, so that a refused or killed write-back costs none of them.
void save_words(void* menu) {
  ActionMenu& m = *static_cast<ActionMenu*>(menu);
  m.unsaved = save_dictionaries(*m.session, *m.dict);
}

}  // namespace

void run_checker_session(Session& s, const Backend& backend) {
  auto v = std::make_unique<Video>(s.profile);
  start_checker_screen(*v, s.cfg, backend);
  preview(*v, *s.input);
  auto dict = std::make_unique<DictTable>(s.profile);
  StartScreen start{*v};
  if (auto f = load_dictionaries(s, *dict, InputUse::rewrite, {ask_in_box, &start},
                                 {loading, loading_dot, loading_list, &start}))
    raise_fault(*f);  // in the error box, the screen still held
  zclrmsg(*v);
  say_unwritable(*v, s);

  auto run = std::make_unique<CheckRun>();
  init_line_ring(run->ring, KEPT_LINE_BUDGET, static_cast<int>(KEPT_LINE_BUDGET / BYTES_PER_SLOT));
  run->doc.sc.settings = s.cfg.scan;
  run->doc.format = s.format;
  run->doc.format_by_first_line = format_by_content(s.cl.input, s.cl.format, s.cl.t_on);
  run->doc.sc.commands = &s.commands;
  run->doc.sc.dict = dict.get();
  run->encoding = s.cl.encoding;
  run->suggester.dict = dict.get();
  run->suggester.commonness = &s.commonness;
  run->order = s.cfg.ranked ? SuggestOrder::ranked : SuggestOrder::byte_order;
  auto menu = std::make_unique<ActionMenu>();
  init_action_menu(*menu, *v, *dict, *run, s);
  run->hook = DecisionHook{choose_action, message, show_statistics, undo_choice, nothing_to_undo, menu.get(), save_words};
  auto journal = std::make_unique<JournaledRun>();
  prepare_journal(*v, s, *journal);
  use_journal(*journal, *run);

  if (!s.out.leftover.kept.empty()) {
    std::string kept = "An interrupted run's output is kept as \"" + tail(base_name(s.out.leftover.kept), 30) + "\"";
    zquery(*v, kept.c_str(), QUERY_OK);
    s.out.leftover.notice.clear();  // said in the box: not again on the message line
  }
  if (!s.leftovers.empty()) {
    say_at_exit(s.leftovers + "\n");  // whole, once the screen is given back
    zquery(*v, "A cut-off save's words are kept as .unsaved", QUERY_OK);
  }
  run->out = std::move(s.out);
  run->doc.file_name = s.cl.input;
  open_document(run->doc, *s.input);
  std::string why;
  RunEnd end = check_file(*run, s.cl.input, s.cfg.backup, why);
  end_journal(*journal);
  const std::string& unsaved = menu->unsaved;
  if (end == RunEnd::refused) leave_with(*v, unsaved.empty() ? why : why + " " + unsaved);
  if (!unsaved.empty()) leave_with(*v, unsaved);
  zvideo_done(*v, 0);
}
