#pragma once

// The single way out of the process. Fatal errors and the normal end both
// come through here, so that tests can replace the exit with a throw.
using ExitHandler = void (*)(int status);

[[noreturn]] void program_exit(int status);

// Installs a handler (nullptr restores std::exit). A handler must not return;
// if it does, the process exits anyway.
ExitHandler set_exit_handler(ExitHandler handler);
