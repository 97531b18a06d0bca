#include "screen/error_box.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/error.h"
#include "screen/dialogs.h"
#include "screen/input.h"
#include "screen/print.h"
#include "screen/video.h"

namespace {

// The error box: the message on the bottom row in the alert colour until a
// key or click, then the screen is given back. A message the row cannot
// hold is shown whole in a box above it as well.
[[noreturn]] void error_box(Video& v, const char* message, const char* whole) {
  static bool showing = false;
  if (showing) zvideo_done(v, 1);  // a fault while showing one: just leave
  showing = true;
  zgotoxy(v, 0, 24);
  zpush_color(v, static_cast<std::uint8_t>(v.roles[ROLE_WORK].bg * 16 + v.roles[ROLE_ALERT].fg));
  if (v.profile->screen.error_end_col >= 0) zclreol(v, v.profile->screen.error_end_col);
  char line[600];
  std::snprintf(line, sizeof line, "!*** ERROR ***! %s", message);
  zrputs(v, line);
  zpop_color(v);
  if (std::strcmp(message, whole) != 0 || std::strlen(line) > 80)
    zquery(v, (std::string("!*** ERROR ***! ") + whole).c_str(), QUERY_OK);
  else
    zwait_event(v);
  showing = false;
  zvideo_done(v, 1);
}

void show_error_box(void* context, const char* message) {
  auto& v = *static_cast<Video*>(context);
  if (!v.ready) return;
  char text[512];
  std::snprintf(text, sizeof text, "%s", message);
  const int max = v.profile->screen.error_message_max;
  if (max > 0 && static_cast<int>(std::strlen(text)) > max) text[max] = 0;  // one screen row
  error_box(v, text, message);
}

}  // namespace

void take_fatal_errors(Video& v) { set_fatal_handler({show_error_box, &v}); }

void release_fatal_errors(Video& v) {
  FatalHandler installed = set_fatal_handler({});
  if (installed.context != &v) set_fatal_handler(installed);
}
