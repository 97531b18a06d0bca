#pragma once

#include "manager/manager.h"

// How the manager's commands report: results in the work area (successes
// in the prompt colour, refusals in the alert colour) and the notice of a
// long command on the message line.

void say(Manager& m, const char* format, ...) __attribute__((format(printf, 2, 3)));
void say_done(Manager& m, const char* format, ...) __attribute__((format(printf, 2, 3)));
void say_refused(Manager& m, const char* format, ...) __attribute__((format(printf, 2, 3)));

// True, after saying so, when the dictionary `which` names (WHICH_USER,
// WHICH_BASE, WHICH_BOTH: both) holds no word.
bool dictionary_empty(Manager& m, int which);

// "User", "Base" or "Base/User".
const char* dictionary_name(int which);

// The notice ends in three dots, which blink until notice_done.
void notice(Manager& m, const char* format, ...) __attribute__((format(printf, 2, 3)));
void notice_done(Manager& m);

// For the hooks of the shared code that take no context (progress dots, the
// reasons a word is not legitimate): prints to the manager on screen, at once.
void set_work_output(Manager* m);
void work_print(const char* text);
void work_print_reason(const char* text);  // why a word is not legitimate
void work_print_alert(const char* text);
