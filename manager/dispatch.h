#pragma once

#include "manager/manager.h"
#include "manager/menus.h"
#include "platform/backend.h"

// Runs a command of the menus.
void run_command(Manager& m, Command c);

// The help topic, from program_dir's kavlin.hlp.
void show_manager_help(Manager& m, int topic);

// What the menu loop hands to the manager.
MenuHooks manager_hooks(Manager& m);

// The whole program after its start-up: the screen, the menu loop, until
// the exit dialog or a fatal error ends it.
[[noreturn]] void run_manager(Manager& m, const Backend& backend);
