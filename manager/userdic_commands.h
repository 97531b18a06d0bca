#pragma once

#include "manager/manager.h"

// The UserDic and Utilities menus' own commands.

// Collects the unknown words of a text file (LaTeX rules for ".tex" unless
// -t- said otherwise, and for every file with -t) into the user dictionary.
void read_command(Manager& m);

// Makes the user words base words; the menu form suggests Optimize.
void merge_command(Manager& m);

void legal_characters_command(Manager& m);
void legitimacy_command(Manager& m);
