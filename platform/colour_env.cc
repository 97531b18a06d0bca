#include "platform/colour_env.h"

#include <cstdlib>
#include <cstring>

bool no_colour_wanted() {
  const char* v = std::getenv("NO_COLOR");
  return v && *v;
}

ColourMode colour_mode_from_environment() {
  if (no_colour_wanted()) return ColourMode::none;
  const char* v = std::getenv("COLORTERM");
  if (v && (std::strcmp(v, "truecolor") == 0 || std::strcmp(v, "24bit") == 0)) return ColourMode::direct;
  return ColourMode::ansi16;
}
