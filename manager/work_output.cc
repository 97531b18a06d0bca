#include "manager/work_output.h"

#include <cstdarg>
#include <cstdio>

#include "dict/enumerate.h"
#include "screen/print.h"

namespace {

constexpr int TEXT_MAX = 320;  // the work area's limit: a longer text is cut

void vsay(Manager& m, int fg, const char* format, va_list args) {
  char text[TEXT_MAX + 1];
  std::vsnprintf(text, sizeof text, format, args);
  zcprintf(m.v, m.work, fg, "%s", text);
}

}  // namespace

void say(Manager& m, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsay(m, m.v.roles[ROLE_WORK].fg, format, args);
  va_end(args);
}

void say_done(Manager& m, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsay(m, m.v.roles[ROLE_PROMPT].fg, format, args);
  va_end(args);
}

void say_refused(Manager& m, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsay(m, m.v.roles[ROLE_ALERT].fg, format, args);
  va_end(args);
}

const char* dictionary_name(Which which) {
  return which == WHICH_USER ? "User" : which == WHICH_BASE ? "Base" : "Base/User";
}

bool dictionary_empty(Manager& m, Which which) {
  bool user_empty = m.dict.user_count == 0, base_empty = m.dict.base_count == 0;
  bool empty = which == WHICH_USER ? user_empty : which == WHICH_BASE ? base_empty : user_empty && base_empty;
  if (empty) say(m, "%s dictionary empty.\n\n", dictionary_name(which));
  return empty;
}

void notice(Manager& m, const char* format, ...) {
  char text[TEXT_MAX + 2];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  zmessage(m.v, "%s", text);
  zblink(m.v, 3, true);
  zflush(m.v);
}

void notice_done(Manager& m) {
  zblink(m.v, 3, false);
  zclrmsg(m.v);
}

void print_to_work(void* manager, const char* text) {
  Manager& m = *static_cast<Manager*>(manager);
  say(m, "%s", text);
  zflush(m.v);
}

void alert_to_work(void* manager, const char* text) {
  Manager& m = *static_cast<Manager*>(manager);
  say_refused(m, "%s", text);
  zflush(m.v);
}

void reason_to_work(void* manager, const char* line) {
  Manager& m = *static_cast<Manager*>(manager);
  say_refused(m, "%s\n", line);
  zflush(m.v);
}

LegitimacyReport reasons_to_work(Manager& m) { return LegitimacyReport{reason_to_work, &m}; }
