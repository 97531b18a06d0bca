#pragma once

// kavlist -a, -l and -v: the checker editors run through a pipe. Returns
// the exit status.
int run_pipe_mode(int argc, char** argv);
