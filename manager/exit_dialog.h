#pragma once

#include "manager/manager.h"

// Alt-X and File Exit: with nothing unsaved the program ends at once;
// otherwise it offers to save what changed. Returns only when the user stays.
void exit_dialog(Manager& m);
