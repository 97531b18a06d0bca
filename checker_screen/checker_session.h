#pragma once

#include "checker/startup.h"
#include "platform/backend.h"

// A whole checking session on the screen the back end shows: the frames,
// a preview of the file, the dictionaries, every unknown word offered in
// turn, the corrected file and the grown dictionaries written back. Ends
// the program.
[[noreturn]] void run_checker_session(Session& s, const Backend& backend);
