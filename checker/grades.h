#pragma once

#include <string>

#include "checker/startup.h"

// The commonness grades candidates are ranked by, for the checkers editors
// run: beside the base dictionary, else beside the programs. Without them
// candidates are ranked on their spelling alone. Returns what the user
// should hear of it (a damaged file, none found), or "".
std::string load_grades(Session& s);
