#pragma once

#include "lsp/framing.h"
#include "lsp/server.h"

// Takes every whole message the reader holds, in order; a request that a
// cancellation among them names is answered as cancelled. Then the
// diagnostics that are due go out: a burst of edits is published once.
void take_messages(Server& s, FrameReader& r);

// Serves a client on file descriptors `in` and `out` until it sends exit or
// its input ends: the status to exit with (0 after shutdown, else 1).
int serve(Server& s, int in, int out);
