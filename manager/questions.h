#pragma once

#include <string>

#include "dict/enumerate.h"
#include "manager/manager.h"

// How the manager's commands ask.

// The widest answers the input boxes take.
constexpr int NAME_BOX = 50;     // file names
constexpr int WORD_BOX = 40;     // words and patterns
constexpr int PATTERNS_BOX = 30;  // the directory listing's patterns

// The input box with `answer` as its initial text. False, after
// "Canceled.", when it was cancelled or left empty.
bool ask(Manager& m, const char* prompt, std::string& answer, int max_len);

// A file name, offered as `name` is (seen from the current directory when it
// lies below it); false when cancelled.
bool ask_file_name(Manager& m, const char* prompt, std::string& name);

// "\"%s\" exists already." on the message line and an O.K./Cancel box with
// the title; true for O.K.; else says "Canceled.".
bool confirm_overwrite(Manager& m, const std::string& path, const char* title);

// Before a command drops words of `which` that were never saved: true when
// there are none or the user lets them go; else says "Canceled.".
bool confirm_discard(Manager& m, Which which);

// What a name the user gave stands for on disk.
enum class Target { absent, writable, read_only, not_a_file };
Target target_of(const std::string& path);

// Before a command writes the file the user named: refused, saying why, when
// it is read-only or no file ("The <kind> \"...\" is READ_ONLY."); canceled
// when it exists and the user keeps it (the O.K./Cancel box with `title`).
enum class WriteAnswer { go, refused, canceled };
WriteAnswer ask_to_write(Manager& m, const std::string& path, const char* kind, const char* title);
