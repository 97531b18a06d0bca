#include "checker_screen/checker_session.h"

#include <cstdio>
#include <memory>

#include "base/error.h"
#include "checker/driver.h"
#include "checker_screen/action_menu.h"
#include "checker_screen/checker_screen.h"
#include "checker_screen/statistics.h"
#include "checker_screen/text_window.h"
#include "dict/word_lists.h"
#include "screen/dialogs.h"
#include "screen/input.h"
#include "screen/print.h"

namespace {

constexpr std::int64_t KEPT_LINE_BUDGET = 4 << 20;  // bytes of recent lines kept for showing and undo
constexpr int BYTES_PER_SLOT = 60;

Video* session_video = nullptr;

bool ask_in_box(const char* question) {
  return zquery(*session_video, question, QUERY_CONTINUE_ABORT) == 0;
}

int dots_from = 0;  // the column after the loading message

void loading(const std::string& path) {
  zmessage(*session_video, "Loading \"%s\"", path.c_str());
  dots_from = session_video->grid.cursor_col;
  zflush(*session_video);
}

void loading_list(const std::string& path) {
  zmessage(*session_video, "Loading \"%s\"...", path.c_str());
  zflush(*session_video);
}

// A dot on the message line for every 7 KB of the base dictionary, up to
// the screen's edge.
void loading_dot(int block, void*) {
  Video& v = *session_video;
  int col = dots_from + 1 + block / 7;
  if (block % 7 != 0 || col >= SCREEN_COLS) return;
  cell_char(v.grid, col, 24) = '.';
  cell_attr(v.grid, col, 24) = static_cast<std::uint8_t>(v.roles[ROLE_WORK].bg * 16 + v.roles[ROLE_PROMPT].fg);
  zflush(v);
}

// The first lines of the file while the dictionaries load.
void preview(Video& v, const std::string& path) {
  LineInput in;
  if (!open_line_input(in, path.c_str())) zerror("Can't find \"%s\".", path.c_str());
  InputLine line;
  for (int row = TEXT_FIRST_ROW; row <= TEXT_LAST_ROW; ++row) {
    if (!read_line(in, line)) break;
    line.text.resize(std::min<std::size_t>(line.text.size(), 78));
    draw_text_row(v, line.text, row, 1);
  }
  close_line_input(in);
  zflush(v);
}

void message(void* menu, const char* text) { zmessage(*static_cast<ActionMenu*>(menu)->v, "%s", text); }

void save_grown(const Session& s, const DictTable& t, const CheckRun& run) {
  if (t.user_count > run.counts.user_at_start) save_word_list(t, s.user_dic, EntryKind::user, s.dictionaries);
  if (t.file_count > run.counts.file_at_start) save_word_list(t, s.file_dic, EntryKind::file, s.dictionaries);
}

}  // namespace

void run_checker_session(Session& s, const Backend& backend) {
  auto v = std::make_unique<Video>(s.profile);
  session_video = v.get();
  start_checker_screen(*v, s.cfg, backend);
  preview(*v, s.cl.input);
  auto dict = std::make_unique<DictTable>(s.profile);
  load_dictionaries(s, *dict, InputUse::rewrite, ask_in_box, loading, loading_dot, loading_list);
  zclrmsg(*v);

  auto run = std::make_unique<CheckRun>();
  init_line_ring(run->ring, KEPT_LINE_BUDGET, static_cast<int>(KEPT_LINE_BUDGET / BYTES_PER_SLOT));
  run->sc.settings = s.cfg.scan;
  run->sc.commands = &s.commands;
  run->sc.dict = dict.get();
  auto menu = std::make_unique<ActionMenu>();
  init_action_menu(*menu, *v, *dict, *run, s);
  run->hook = DecisionHook{choose_action, message, show_statistics, undo_choice, nothing_to_undo, menu.get()};

  std::string why;
  RunEnd end = check_file(*run, s.cl.input, s.cfg.backup, why);
  if (end == RunEnd::refused) {
    zmessage(*v, "%s", why.c_str());
    zwait_event(*v);
    zvideo_done(*v, 1);
  }
  if (end != RunEnd::discarded) save_grown(s, *dict, *run);
  zvideo_done(*v, 0);
}
