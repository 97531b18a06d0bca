#pragma once

#include "platform/term_output.h"

// What the environment says about colours. NO_COLOR set and not empty: no
// colours at all (the monochrome scheme, shown in the terminal's own
// colours). Else COLORTERM "truecolor" or "24bit": the terminal takes
// direct RGB colours.
bool no_colour_wanted();
ColourMode colour_mode_from_environment();
