#pragma once

#include "dict/enumerate.h"
#include "manager/manager.h"
#include "word/legitimacy.h"

// How the manager's commands report: results in the work area (successes
// in the prompt colour, refusals in the alert colour) and the notice of a
// long command on the message line.

void say(Manager& m, const char* format, ...) __attribute__((format(printf, 2, 3)));
void say_done(Manager& m, const char* format, ...) __attribute__((format(printf, 2, 3)));
void say_refused(Manager& m, const char* format, ...) __attribute__((format(printf, 2, 3)));

// True, after saying so, when the dictionary `which` names (WHICH_USER,
// WHICH_BASE, WHICH_BOTH: both) holds no word.
bool dictionary_empty(Manager& m, Which which);

// "User", "Base" or "Base/User".
const char* dictionary_name(Which which);

// The notice ends in three dots, which blink until notice_done.
void notice(Manager& m, const char* format, ...) __attribute__((format(printf, 2, 3)));
void notice_done(Manager& m);

// The hooks of the shared code (progress dots, notices, the reasons a word
// is not legitimate), with the manager as their context: each prints at once.
void print_to_work(void* manager, const char* text);
void alert_to_work(void* manager, const char* text);
void reason_to_work(void* manager, const char* line);  // why a word is not legitimate, in a line of its own
LegitimacyReport reasons_to_work(Manager& m);
