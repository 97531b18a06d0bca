#include "checker_screen/statistics.h"

#include <cstdio>

#include "base/path_helpers.h"
#include "checker/startup.h"
#include "checker_screen/action_menu.h"
#include "checker_screen/text_window.h"
#include "screen/dialogs.h"
#include "screen/print.h"

namespace {

void put_line(Video& v, int row, const char* text, std::uint8_t attr) {
  zputs_at(v, 1, row, std::string(78, ' ').c_str(), attr);
  zputs_at(v, 1, row, text, attr);
}

}  // namespace

bool show_statistics(void* context, const CheckRun& run) {
  ActionMenu& m = *static_cast<ActionMenu*>(context);
  Video& v = *m.v;
  const LineRing& r = run.ring;
  for (int row = 5, i = r.newest; row >= TEXT_FIRST_ROW; --row) {
    if (i >= 0) {
      draw_text_row(v, r.slots[i].text, row, m.session->cfg.tab_width);
      i = i == r.oldest ? -1 : ring_step(r, i, -1);
    } else {
      blank_text_row(v, row);
    }
  }
  for (int row = TEXT_WORD_ROW; row <= TEXT_LAST_ROW; ++row) blank_text_row(v, row);
  std::uint8_t work = role_attr(v, ROLE_WORK);
  std::uint8_t end_attr = v.display_kind == DISPLAY_MON
                              ? static_cast<std::uint8_t>((work & 0x0F) * 16 + (work >> 4))
                              : static_cast<std::uint8_t>(v.roles[ROLE_WORK].bg * 16 + v.roles[ROLE_PROMPT].fg);
  put_line(v, 6, "*** End of File ***", end_attr);
  const DecisionCounts& c = run.journal.counts;
  char line[200];
  std::snprintf(line, sizeof line, "# of processed lines = %ld, words = %ld, characters = %ld",
                static_cast<long>(run.counts.lines), static_cast<long>(run.doc.sc.words_checked),
                static_cast<long>(run.counts.characters));
  put_line(v, 7, line, work);
  std::snprintf(line, sizeof line, "# of words ignored = %u, replaced = %u, marked = %u", c.ignored, c.replaced,
                c.marked);
  put_line(v, 8, line, work);
  std::snprintf(line, sizeof line, "           added to \"%s\" = %u", base_name(m.session->user_dic).c_str(),
                static_cast<unsigned>(m.dict->user_count - run.counts.user_at_start));
  put_line(v, 9, line, work);
  std::snprintf(line, sizeof line, "           added to \"%s\" = %u", base_name(m.session->file_dic).c_str(),
                static_cast<unsigned>(m.dict->file_count - run.counts.file_at_start));
  put_line(v, 10, line, work);
  std::snprintf(line, sizeof line, "TOTAL # of words spotted = %ld", static_cast<long>(c.recorded));
  put_line(v, 11, line, work);
  zgotoxy(v, 73, 24);
  zrprintf(v, "(100%%)");
  show_notice_or_last_decision(m, run.journal.newest, true);
  return zchoice(v, "Exit \"kavlin\"?", {"Exit", "Cancel"}, CHOICES_IN_A_ROW, 0, 0, 2) == 0;
}
