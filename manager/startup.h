#pragma once

#include "manager/manager.h"
#include "platform/backend.h"

// The command line, the directories, kavlin.cfg and kavtex.cfg, and the
// default dictionary names; errors are console lines, before the screen.
void prepare_manager(Manager& m, int argc, char** argv);

// Takes the screen the back end shows and draws the menu bar; from here on
// fatal errors show in the error box.
void start_manager_screen(Manager& m, const Backend& backend);
