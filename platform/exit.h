#pragma once

#include <string>

// The single way out of the process. Fatal errors and the normal end both
// come through here, so that tests can replace the exit with a throw.
// On the way out the files named with remove_at_exit are removed and the
// parting text is written to standard error.
using ExitHandler = void (*)(int status);

[[noreturn]] void program_exit(int status);

// Installs a handler (nullptr restores std::exit). A handler must not return;
// if it does, the process exits anyway.
ExitHandler set_exit_handler(ExitHandler handler);

// Text for standard error as the process ends, once the screen has been
// given back: the whole of what a message line or an error box showed only
// in part. A later text replaces an earlier one.
void say_at_exit(const std::string& text);
