#include "config/options.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/exit.h"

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

std::string take_min_len(const char* value, int& out) {
  if (parse_min_len(value, out)) return "";
  return std::string("-len ") + value + ": the minimum length is 2 to 9";
}

std::string take_encoding(const char* value, Encoding& out) {
  if (parse_encoding(value, out)) return "";
  return std::string("-enc ") + value + ": utf8, cp437 or latin1";
}

std::string take_format(const char* value, Format& out) {
  if (parse_format(value, out)) return "";
  return std::string("-mode ") + value + ": " + FORMAT_NAMES;
}

std::string missing_value(const char* option) {
  const char* rest = option + 1;
  std::string kind = "a file name";
  if (!strcasecmp(rest, "len")) kind = "a number, 2 to 9";
  else if (!strcasecmp(rest, "enc")) kind = "an encoding: utf8, cp437 or latin1";
  else if (!strcasecmp(rest, "mode")) kind = std::string("a format: ") + FORMAT_NAMES;
  return std::string(option) + " needs " + kind;
}

void wrong_command_line(const char* program, const std::string& what) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program, what.c_str(), program);
  program_exit(2);
}
