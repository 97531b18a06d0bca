#pragma once

#include "checker/driver.h"

struct ActionMenu;

// The end-of-file screen: the last lines, the run's figures, and the
// question whether to leave (true) or go back and undo.
bool show_statistics(void* menu, const CheckRun& run);
