#include "screen/error.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "config/program_kind.h"
#include "platform/exit.h"
#include "screen/input.h"
#include "screen/print.h"
#include "screen/video.h"

namespace {

// The error box: the message on the bottom row in the alert colour until a
// key or click, then the screen is given back.
[[noreturn]] void error_box(Video& v, const char* message) {
  static bool showing = false;
  if (showing) zvideo_done(v, 1);  // a fault while showing one: just leave
  showing = true;
  zgotoxy(v, 0, 24);
  zpush_color(v, static_cast<std::uint8_t>(v.roles[ROLE_WORK].bg * 16 + v.roles[ROLE_ALERT].fg));
  if (is_kavlin()) zclreol(v, 72);
  char line[600];
  std::snprintf(line, sizeof line, "!*** ERROR ***! %s", message);
  zrputs(v, line);
  zpop_color(v);
  zwait_event(v);
  showing = false;
  zvideo_done(v, 1);
}

}  // namespace

void zerror(const char* format, ...) {
  char message[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  message[400] = 0;
  if (active_video && active_video->ready) {
    if (is_kavlin()) message[80] = 0;  // one screen row; the console line keeps it whole
    error_box(*active_video, message);
  }
  std::fprintf(stderr, "\r\n!*** ERROR ***! %s\r\n\r\n", message);
  program_exit(1);
}
