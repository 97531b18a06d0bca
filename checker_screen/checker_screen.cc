/*
 * Sets up the checker's screen with its three frames, and loads help topics either for the help
 * viewer or as plain text for standard output.
 */
#include "checker_screen/checker_screen.h"

#include <cstdio>

#include "help_seek.h"
#include "platform/cp437.h"
#include "screen/help_file.h"
#include "screen/help_viewer.h"

void start_checker_screen(Video& v, const Config& cfg, const Backend& backend) {
  v.backend = backend;
  v.display_kind = cfg.DisplayKind;
  v.video_card = cfg.VideoCard;
  v.explode_delay = cfg.explode_delay;
  zvideo_init(v);
  zbox(v, 0, 79, 0, 12);   // text window
  zbox(v, 0, 46, 14, 23);  // candidate panel
  zbox(v, 48, 79, 14, 23); // action panel
  zflush(v);
}

namespace {

struct HelpContext {
  const Directories& dirs;
  int topic;
};

// Topic 11 opens with a context of its own whose topic is not 10, so the nesting ends there. The
// context lives on show_help_topic's stack and is valid while the page is shown.
void general_help_over(Video& v, const HelpWindow&, void* context) {
  auto* c = static_cast<HelpContext*>(context);
  if (c->topic == 10) show_help_topic(v, 11, c->dirs);
}

}  // namespace

void show_help_topic(Video& v, int topic, const Directories& dirs) {
  HelpTopic t = load_topic(*v.profile, topic, dirs.program_dir, HELP_SEEK);
  HelpContext context{dirs, topic};
  show_help_page(v, t, general_help_over, &context);
}

void print_help_topic(const Profile& p, int topic, const Directories& dirs) {
  HelpTopic t = load_topic(p, topic, dirs.program_dir, HELP_SEEK);
  std::string out;
  // Trailing blanks are trimmed from the whole output, but the newline ending the previous line
  // stops the trimming there.
  for (const std::string& line : t.lines) {
    for (char c : line)
      if (c != HELP_EMPH1 && c != HELP_EMPH2) out += cp437_utf8(static_cast<std::uint8_t>(c));
    while (out.ends_with(' ')) out.pop_back();
    out += '\n';
  }
  std::fputs(out.c_str(), stdout);
}
