#include "config/options.h"

#include <cstring>
#include <strings.h>

bool parse_min_len(const char* v, int& out) {
  while (*v == ' ') ++v;
  bool minus = *v == '-';
  if (minus) ++v;
  if (!(*v >= '0' && *v <= '9')) return false;
  long n = 0;
  while (*v >= '0' && *v <= '9') n = n * 10 + (*v++ - '0'), n = n > 100 ? 100 : n;
  while (*v == ' ') ++v;
  if (*v) return false;
  if (minus) n = -n;
  if (n < 2 || n > 9) return false;
  out = static_cast<int>(n);
  return true;
}

bool parse_switch(const char* rest, const char* name, bool& on) {
  std::size_t len = std::strlen(name);
  if (strncasecmp(rest, name, len) != 0) return false;
  char c = rest[len];
  if (c == 0 || c == '+') return on = true, true;
  if (c == '-') return on = false, true;
  return false;
}
