#pragma once

#include "checker/journaled_run.h"
#include "checker/startup.h"
#include "screen/video.h"

// Before the run: a journal that an interrupted run on the document left is
// offered for resuming when it was written for this very file (its bytes,
// this version, these settings); one that was not, or is damaged, or that
// the user does not take, is kept aside under a name the screen gives, and
// never applied. Then the run's own journal is started (or the one taken
// is continued); when none can be written, the screen says so and the run
// goes on without.
void prepare_journal(Video& v, Session& s, JournaledRun& j);
